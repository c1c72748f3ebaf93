#pragma once
// The text viewer's document. Plain and UTF-16 text stays in the file: the view reads the rows it shows
// through a page cache, while a worker builds the sparse line index. An RTF document (by its extension,
// up to kRichLimit bytes) is read whole on a worker into runs of formatted text.
//
// A reload of a file that only grew (same file, not shorter, the bytes before its old end unchanged)
// keeps what is known and indexes the new part alone; any other reload starts again.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WorkerService.h"
#include "viewers/CViewerDoc.h"
#include "viewers/LineIndex.h"
#include "viewers/PagedFile.h"
#include "viewers/RtfReader.h"
#include "viewers/TextDetect.h"
#include "viewers/TextRows.h"
#include "viewers/TextSearch.h"

namespace tp {

// The code pages of 8-bit text: ANSI (Windows) and OEM (DOS).
struct TextCodePages {
    unsigned ansi = 1252;
    unsigned oem = 437;
};

class CTextDoc : public CViewerDoc {
public:
    static constexpr uint64_t kRichLimit = 16 << 20;  // a larger RTF file shows as its plain text
    static constexpr uint64_t kCopyLimit = 64 << 20;  // the most text one copy takes

    CTextDoc(std::string path, WorkerService& workers, LoadListener& listener, TextCodePages codePages);
    ~CTextDoc() override;

    void AppendPanes(std::vector<PaneRecord>& panes) const override;
    void Load() override;
    void CancelLoad() override;
    bool Loading() const override { return loading_; }

    bool IsRich() const { return rich_; }
    const std::vector<RtfRun>& RichText() const { return richText_; }
    // The Unicode test's flags; UTF-16 text when any of unicode::kUtf16Flags is set.
    unsigned UnicodeFlags() const { return unicodeFlags_; }
    bool IsUtf16() const { return (unicodeFlags_ & unicode::kUtf16Flags) != 0; }

    // The character set of 8-bit text: OEM (DOS) or ANSI (Windows). UTF-16 text keeps its own.
    void SetOem(bool oem);
    bool Oem() const { return oem_; }
    // The iconv name the bytes decode with now: UTF-16 by its byte order; OEM the OEM code page; ANSI
    // UTF-8 when the file is marked so or its text is valid UTF-8 as far as known, else the ANSI page.
    std::string Charset() const;
    TextForm Form() const;

    // The plain text; valid once the load is ready.
    PagedFile& Pages() { return *pages_; }
    TextRows& Rows() { return *rows_; }
    const LineIndex& Index() const { return index_; }
    bool HasText() const { return pages_ != nullptr && rows_ != nullptr; }
    uint64_t DataStart() const { return dataStart_; }

    // The line and column (from 0) of a character's offset; false while the index has not reached it.
    bool Locate(uint64_t offset, uint64_t& line, uint64_t& column);
    // The file's own characters between two offsets, in UTF-8; none when more than kCopyLimit bytes.
    std::optional<std::string> Text(uint64_t from, uint64_t to);

    // Finds forward from `from` on a worker. `done` hears the match, or none, unless StopFind came first.
    void StartFind(const FindRequest& request, uint64_t from,
                   std::function<void(std::optional<TextMatch>)> done);
    void StopFind();
    bool Finding() const { return find_.Running(); }

    // Told (on the UI thread) when more of the line index is known, or the decoding changed with it.
    void SetIndexListener(std::function<void()> onIndexed) { onIndexed_ = std::move(onIndexed); }

private:
    void LoadRich();
    void LoadPlain();
    // Keeps what is known when the file only grew; false when it must be read again from the start.
    bool TryGrowth(fs::File& file, const fs::FileStat& st);
    void StartIndexing(std::shared_ptr<LineScanner> scanner, uint64_t size);
    static void ScanFile(WorkerContext& context, CTextDoc* doc, const fs::File& file,
                         const std::shared_ptr<LineScanner>& scanner, uint64_t size);
    void OnTextStart(const TextStart& start);
    void OnIndexPiece(IndexPiece&& piece, uint64_t size);
    void OnIndexDone(std::shared_ptr<LineScanner> scanner);
    void OnFailed(int err);
    void OnLoaded();
    void UpdateRows();

    WorkerService& workers_;
    TextCodePages codePages_;
    WorkerHandle load_;
    bool loading_ = false;
    WorkerHandle find_;
    bool oem_ = false;
    bool rich_ = false;
    std::vector<RtfRun> richText_;
    unsigned unicodeFlags_ = 0;
    bool utf8Start_ = false;  // marked as UTF-8, or its first MiB is valid UTF-8
    uint64_t dataStart_ = 0;
    std::unique_ptr<PagedFile> pages_;
    std::unique_ptr<TextRows> rows_;
    LineIndex index_;
    std::shared_ptr<LineScanner> scanner_;  // where the last complete scan stopped
    uint64_t dev_ = 0, ino_ = 0;
    std::function<void()> onIndexed_;
};

}  // namespace tp
