/*
 * Loads a file for the viewer in one of two ways. An RTF file is read whole on a worker and turned
 * into runs; plain text is paged from the open file and indexed into lines on a worker, piece by
 * piece. Worker results reach the document only through posts on the worker's link, and those
 * posts update index_, rows_ and the listener. A reload of the same file that only grew keeps the
 * current index and scans on from where the last scan ended. Loading and finding run on separate
 * workers, load_ and find_.
 */
#include "viewers/CTextDoc.h"

#include "platform/Codec.h"
#include "res/ids.h"
#include "viewers/CTrackFile.h"
#include "viewers/ViewerTemplates.h"

namespace tp {
namespace {

// Each index piece covers 16 << 20 = 16777216 bytes of the file.
constexpr uint64_t kPieceBytes = 16 << 20;

}  // namespace

CTextDoc::CTextDoc(std::string path, WorkerService& workers, LoadListener& listener, TextCodePages codePages)
    : CViewerDoc(std::move(path), ids::kStrTextKeys, listener), workers_(workers), codePages_(codePages) {}

// Both workers are stopped in the destructor, since their tasks capture this.
CTextDoc::~CTextDoc() {
    load_.Stop();
    find_.Stop();
}

void CTextDoc::AppendPanes(std::vector<PaneRecord>& panes) const {
    panes.push_back({ids::kPaneCaretPosition, pane::kFitsText});
    panes.push_back({ids::kPaneTextKind, 0});
    panes.push_back({ids::kPaneCharSet, 0});
    panes.push_back({ids::kPaneAutoScroll, pane::kIcon});
    panes.push_back({ids::kPaneWrap, pane::kIcon});
    CViewerDoc::AppendPanes(panes);
}

void CTextDoc::SetOem(bool oem) {
    oem_ = oem;
    UpdateRows();
}

std::string CTextDoc::Charset() const {
    if (IsUtf16()) return Utf16Charset(unicodeFlags_);
    if (oem_) return CodePageName(codePages_.oem);
    // A data start of 3 counts as UTF-8 outright; otherwise the start must have looked like UTF-8
    // and the index must still hold it valid.
    if (dataStart_ == 3 || (utf8Start_ && index_.Utf8Valid())) return "UTF-8";
    return CodePageName(codePages_.ansi);
}

TextForm CTextDoc::Form() const { return FormOf(unicodeFlags_, Charset() == "UTF-8"); }

void CTextDoc::UpdateRows() {
    if (!pages_) return;
    // Rows are rebuilt only when the form changes, for example when SetOem turns a UTF-8 charset
    // into a code page.
    if (!rows_ || rows_->Form() != Form()) rows_ = std::make_unique<TextRows>(*pages_, Form(), dataStart_);
}

void CTextDoc::CancelLoad() {
    load_.Stop();
    loading_ = false;
}

void CTextDoc::Load() {
    CancelLoad();
    loading_ = true;
    RecordFile();
    fs::FileStat st;
    // LowerExtension lets ".RTF" match too; an RTF file whose stat fails or that is larger than
    // kRichLimit loads as plain text.
    if (LowerExtension(Path()) == ".rtf" && fs::Stat(Path(), st) == 0 && st.size <= kRichLimit) {
        LoadRich();
    } else {
        LoadPlain();
    }
}

void CTextDoc::OnFailed(int err) {
    // Clearing the handle marks that no load is running any more.
    load_ = WorkerHandle{};
    loading_ = false;
    Listener().OnLoadEnded(ErrorFromErrno(err, Path()));
}

void CTextDoc::OnLoaded() {
    load_ = WorkerHandle{};
    loading_ = false;
    Listener().OnLoadEnded(ErrorCode::None());
}

void CTextDoc::LoadRich() {
    load_ = workers_.Start([this, path = Path()](WorkerContext& context) {
        const UiLinkPtr link = context.link;
        CTrackFile file([this, link](int position) {
            link->Post([this, position] { Listener().OnLoadProgress(position); });
        });
        std::string data;
        int err = file.Open(path);
        if (!err) err = file.ReadAll(data, kRichLimit);
        if (err) {
            link->Post([this, err] { OnFailed(err); });
            return;
        }
        // A stop request after a successful read posts nothing, so the document keeps its previous
        // content.
        if (context.StopRequested()) return;
        // ReadRtf runs on the worker; the posted task clears the plain-text state, so Locate, Text
        // and StartFind find no pages.
        link->Post([this, runs = ReadRtf(data)]() mutable {
            pages_.reset();
            rows_.reset();
            scanner_.reset();
            rich_ = true;
            richText_ = std::move(runs);
            Listener().OnLoadReady();
            OnLoaded();
        });
    });
}

void CTextDoc::LoadPlain() {
    fs::File file;
    if (int err = fs::File::OpenRead(Path(), file)) {
        OnFailed(err);
        return;
    }
    fs::FileStat st;
    if (int err = file.GetStat(st)) {
        OnFailed(err);
        return;
    }
    // What is shown is the file as it was opened; lines written after that make the next change.
    RecordFile(st);
    // Growth is tried before any state is reset; if it succeeds, the current pages, rows and index
    // stay and only the new part is scanned.
    if (TryGrowth(file, st)) return;

    rich_ = false;
    richText_.clear();
    scanner_.reset();
    rows_.reset();
    dev_ = st.dev;
    ino_ = st.ino;
    // pages_ and the worker share the open file, so it stays open while either of them reads it.
    auto shared = std::make_shared<const fs::File>(std::move(file));
    pages_ = std::make_unique<PagedFile>(shared, st.size);
    index_.Reset(0);
    const uint64_t size = st.size;
    load_ = workers_.Start([this, shared, size](WorkerContext& context) {
        const UiLinkPtr link = context.link;
        // At most kUtf8CheckBytes are read for the inspection; a short read shrinks head to the
        // bytes it got.
        std::string head(static_cast<size_t>(std::min<uint64_t>(size, kUtf8CheckBytes)), '\0');
        size_t got = 0;
        if (int err = shared->ReadAt(0, head.data(), head.size(), got)) {
            link->Post([this, err] { OnFailed(err); });
            return;
        }
        head.resize(got);
        const TextStart start = InspectTextStart(head, size);
        link->Post([this, start] { OnTextStart(start); });
        // 8-bit text is indexed as UTF-8, whose columns a code page's can be told from; whether it is
        // UTF-8 is checked on only when its start said so.
        const bool utf16 = (start.unicodeFlags & unicode::kUtf16Flags) != 0;
        auto scanner =
            std::make_shared<LineScanner>(utf16 ? FormOf(start.unicodeFlags, false) : TextForm::Utf8,
                                          start.dataStart, !utf16 && start.utf8 && start.dataStart == 0);
        ScanFile(context, this, *shared, scanner, size);
    });
}

bool CTextDoc::TryGrowth(fs::File& file, const fs::FileStat& st) {
    // Growth needs a plain document whose scan finished (only OnIndexDone sets scanner_), on the
    // same device and inode, and a file no shorter than what was scanned.
    if (rich_ || !pages_ || !scanner_ || st.dev != dev_ || st.ino != ino_ || st.size < scanner_->Scanned())
        return false;
    const std::string& tail = scanner_->Tail();
    std::string now(tail.size(), '\0');
    size_t got = 0;
    // The scanner's tail is read again at its old place; for example, with 1000 bytes scanned and
    // a 64-byte tail, bytes 936 to 999 are read. If they differ, the file was rewritten, and a
    // full load follows.
    if (file.ReadAt(scanner_->Scanned() - tail.size(), now.data(), now.size(), got) != 0 || now != tail)
        return false;
    pages_->SetSize(st.size);
    Listener().OnLoadReady();
    // scanner_ is moved out, so a further TryGrowth fails until OnIndexDone returns the scanner.
    StartIndexing(std::move(scanner_), st.size);
    return true;
}

void CTextDoc::StartIndexing(std::shared_ptr<LineScanner> scanner, uint64_t size) {
    // The scan goes on in the file that pages_ already reads, up to the new size.
    load_ = workers_.Start([this, file = pages_->File(), scanner, size](WorkerContext& context) {
        ScanFile(context, this, *file, scanner, size);
    });
}

void CTextDoc::ScanFile(WorkerContext& context, CTextDoc* doc, const fs::File& file,
                        const std::shared_ptr<LineScanner>& scanner, uint64_t size) {
    // On the worker: the document is reached only through what it posts, which the link drops once the
    // document has gone.
    const UiLinkPtr link = context.link;
    const int err = scanner->Scan(
        file, size, [&context] { return context.StopRequested(); },
        [doc, link, size](IndexPiece&& piece) {
            link->Post([doc, piece = std::move(piece), size]() mutable {
                doc->OnIndexPiece(std::move(piece), size);
            });
        },
        kPieceBytes);
    // A stopped scan posts nothing; CancelLoad has already cleared loading_.
    if (err) {
        link->Post([doc, err] { doc->OnFailed(err); });
    } else if (!context.StopRequested()) {
        link->Post([doc, scanner] { doc->OnIndexDone(scanner); });
    }
}

void CTextDoc::OnTextStart(const TextStart& start) {
    unicodeFlags_ = start.unicodeFlags;
    utf8Start_ = start.utf8;
    dataStart_ = start.dataStart;
    // The index restarts at the data start, and the rows are rebuilt for the form the start gave.
    index_.Reset(dataStart_);
    rows_.reset();
    UpdateRows();
    Listener().OnLoadReady();
}

void CTextDoc::OnIndexPiece(IndexPiece&& piece, uint64_t size) {
    index_.Add(std::move(piece));
    UpdateRows();
    Listener().OnLoadProgress(CTrackFile::Position(index_.Scanned(), size));
    // The optional callback runs after each piece has been added.
    if (onIndexed_) onIndexed_();
}

void CTextDoc::OnIndexDone(std::shared_ptr<LineScanner> scanner) {
    scanner_ = std::move(scanner);
    OnLoaded();
}

bool CTextDoc::Locate(uint64_t offset, uint64_t& line, uint64_t& column) {
    return pages_ && index_.Locate(*pages_, Form(), offset, line, column);
}

std::optional<std::string> CTextDoc::Text(uint64_t from, uint64_t to) {
    // An empty or reversed range, or no pages, gives an empty string; a range larger than
    // kCopyLimit gives nullopt, so the caller can tell too large from empty.
    if (!pages_ || to <= from) return std::string();
    if (to - from > kCopyLimit) return std::nullopt;
    Decoder decoder(Charset());
    std::u32string chars;
    for (uint64_t pos = from; pos < to;) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(PagedFile::kPageSize, to - pos));
        const std::string_view part = pages_->Read(pos, want);
        // An empty read before to ends the loop, leaving the text short.
        if (part.empty()) break;
        pos += part.size();
        // The last flag becomes true on the part that reaches to, so the decoder can finish any
        // incomplete character.
        decoder.Decode(part, pos >= to, chars);
    }
    std::string out;
    AppendUtf8(chars, out);
    return out;
}

void CTextDoc::StartFind(const FindRequest& request, uint64_t from,
                         std::function<void(std::optional<TextMatch>)> done) {
    // Only one find runs at a time; with no pages, done is never called.
    StopFind();
    if (!pages_) return;
    // The finder takes the form, charset, data start and size as they are now; a file that grows
    // later is searched only up to the old size.
    auto finder = std::make_shared<TextFinder>(request, Form(), Charset(), dataStart_);
    find_ = workers_.Start([this, finder, file = pages_->File(), from, to = pages_->Size(),
                            done = std::move(done)](WorkerContext& context) mutable {
        auto match = finder->Find(*file, from, to, [&context] { return context.StopRequested(); });
        // A stopped find never calls done.
        if (context.StopRequested()) return;
        context.link->Post([this, match, done = std::move(done)] {
            // The handle is cleared before done runs, so done may start another find.
            find_ = WorkerHandle{};
            done(match);
        });
    });
}

void CTextDoc::StopFind() { find_.Stop(); }

}  // namespace tp
