/*
 * Hosts one text surface, a RichTextView for rich documents or a PagedTextView otherwise, in a
 * layout with no margins. It passes the frame's commands, scroll requests, find and saved state on
 * to that surface. The surface is chosen again at construction and after each load, and it is
 * replaced only when the document's kind changes. The document's index listener re-decodes the
 * paged text when needed and refreshes the caret pane. Find keeps the last request in find_, takes
 * it back from the modeless dialog while that dialog is visible, and searches asynchronously with
 * OnFound as the callback. Printing builds a QTextDocument from the surface and runs PrintPages
 * twice: once to count the pages for the dialog's range, and once to draw the chosen ones.
 */
#include "viewers/ui/CTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <climits>

#include "app/AppCore.h"
#include "app/OptionIds.h"
#include "options/ui/AppearanceQt.h"
#include "platform/Codec.h"
#include "platform/ui/Clipboard.h"
#include "res/ids.h"
#include "viewers/ui/CFindDlg.h"
#include "viewers/ui/CViewerFrame.h"
#include "viewers/ui/PagedTextView.h"
#include "viewers/ui/RichTextView.h"
#include "viewers/ui/TextMarks.h"

namespace tp {
namespace {

using namespace ids;

// 25.4 mm is one inch on every side.
constexpr qreal kMarginMm = 25.4;

// A code page this system cannot convert is reported once; its letters show as U+FFFD.
void ReportMissingCharset(CViewerFrame& frame, const std::string& charset) {
    // The flag is function-static, so every text view in the process shares it. After one report,
    // no later missing charset is reported, even a different one.
    static bool reported = false;
    if (reported || Decoder(charset).Ok()) return;
    reported = true;
    frame.Ask().MessageBox(FormatText(TheApp().LoadText(kStrCharsetMissing, "s"), charset),
                           TheApp().Strings().Get(kStrProgramName), mb::kOk | mb::kIconWarning);
}

void UseInchMargins(QPrinter& printer) {
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

// Lays the document out for the printer's page less its margins, and puts its lines on pages,
// never cutting one; with a painter the pages in the printer's range are drawn. The number of pages.
int PrintPages(QTextDocument& document, QPrinter& printer, QPainter* painter) {
    // Fonts sized in screen pixels would come out tiny at the printer's resolution.
    QFont font = document.defaultFont();
    // Only pixel-sized fonts are converted; point-sized fonts already scale to the printer. For
    // example, 16 px at 96 dpi becomes 16 * 72 / 96 = 12 pt.
    if (font.pixelSize() > 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96;
        font.setPointSizeF(font.pixelSize() * 72.0 / dpi);
        document.setDefaultFont(font);
    }
    // The paint rectangle is in printer device pixels, with the margins already taken off.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The layout is measured on the printer, so line heights come out in the same pixels as the
    // page.
    document.documentLayout()->setPaintDevice(&printer);
    // The printer's margins already frame the page, so the document adds none.
    document.setDocumentMargin(0);
    document.setTextWidth(page.width());
    // A from or to page of 0 means no range was chosen; every page from 1 onwards is then drawn.
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last = printer.toPage() > 0 ? printer.toPage() : INT_MAX;
    int pages = 1;
    bool drawn = false;
    qreal y = 0;
    // Every line is walked even when it is outside the range or nothing is drawn, so page numbers
    // match between counting and printing.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (y > 0 && y + line.height() > page.height()) {
                ++pages;
                y = 0;
            }
            if (painter && pages >= first && pages <= last) {
                // The printer is already on a page when painting begins, so only a later drawn
                // page needs newPage. The drawn flag keeps the first drawn page from making a
                // blank one.
                if (drawn && y == 0) printer.newPage();
                drawn = true;
                painter->setPen(Qt::black);
                // draw adds the line's own position inside its block, so subtracting line.y() puts
                // the line's top at y on the current page; the block's x keeps its indent.
                line.draw(painter, QPointF(origin.x(), y - line.y()));
            }
            y += line.height();
        }
    }
    // With no painter the same count comes back, which is what CountPages reports.
    return pages;
}
}  // namespace

CTextView::CTextView(CViewerFrame& frame, CTextDoc& doc) : frame_(frame), doc_(doc) {
    setObjectName("textView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wrap_ = frame.Settings().flags & opt::kViewerWordWrap;
    // The charset is set before UseSurface, because ApplyLook picks the font from it.
    doc_.SetOem(frame.Settings().flags & opt::kViewerOemCharset);
    // The listener captures this; the destructor clears it, so the document never calls into a
    // destroyed view.
    doc_.SetIndexListener([this] {
        // The index may have found that the text is not UTF-8 after all.
        if (auto* paged = dynamic_cast<PagedTextView*>(surface_); paged && paged->DecodingChanged()) {
            // The caret and anchor offsets are read before ShowText decodes the text again.
            // Select(anchor, caret) then restores the selection with its direction.
            const uint64_t caret = paged->CaretOffset(), anchor = paged->AnchorOffset();
            paged->ShowText();
            paged->Select(anchor, caret);
        }
        UpdatePosition();
    });
    UseSurface();
    UpdateKindPanes();
}

CTextView::~CTextView() {
    // The listener is cleared first, so the document cannot call back during teardown.
    doc_.SetIndexListener({});
    // The dialog's parent is the frame, so it would outlive this view. The QPointer is null if the
    // dialog has already been deleted.
    if (findDialog_) delete findDialog_.data();
}

void CTextView::UseSurface() {
    const bool rich = doc_.IsRich();
    // When the surface's kind already matches, the surface is kept, along with its text position
    // and selection.
    if (surface_ && rich == surfaceIsRich_) return;
    // Focus is read before the old widget goes, so it can be handed to its replacement.
    const bool focused = surface_ && surface_->Widget()->hasFocus();
    if (surface_) delete surface_->Widget();
    if (rich)
        surface_ = new RichTextView(doc_, this);
    else
        surface_ = new PagedTextView(doc_, this);
    surfaceIsRich_ = rich;
    layout()->addWidget(surface_->Widget());
    // The caret callback, look, wrap, key watching and focus proxy are set on each new surface,
    // because they belong to the old widget.
    surface_->onCaretMoved = [this] { UpdatePosition(); };
    ApplyLook();
    surface_->SetWrap(wrap_);
    frame_.WatchKeys(surface_->Widget());
    setFocusProxy(surface_->Widget());
    // The net effect is that the new widget is given focus unless it already has it.
    if (focused || !surface_->Widget()->hasFocus()) surface_->Widget()->setFocus();
}

void CTextView::ApplyLook() {
    const Appearance& entry = frame_.Settings().look;
    TextLook look;
    // Non-rich OEM text uses the system's fixed-pitch font and takes only its size, italic and
    // underline from the settings. Any other text uses the configured font.
    if (doc_.Oem() && !doc_.IsRich()) {
        look.font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        look.font.setFixedPitch(true);
        // The stored height may be negative; its magnitude is used as a pixel size, and 0 keeps
        // the system font's own size.
        if (entry.height != 0) look.font.setPixelSize(std::abs(entry.height));
        look.font.setItalic(entry.italic != 0);
        look.font.setUnderline(entry.underline != 0);
    } else {
        look.font = AppearanceFont(entry);
    }
    // Only a weight of exactly 700 gives bold; any other value gives normal.
    look.font.setWeight(entry.weight == 700 ? QFont::Bold : QFont::Normal);
    // ColorOr falls back to the palette's text and base colours.
    look.text = ColorOr(entry.text, palette().color(QPalette::Text));
    look.background = ColorOr(entry.background, palette().color(QPalette::Base));
    look.marks = MarkColor(look.background);
    surface_->SetLook(look);
}

void CTextView::OnLoadReady() {
    // The load may have shown that the document is rich after all, so the surface is chosen again
    // before the text is shown.
    UseSurface();
    surface_->ShowText();
    ReportMissingCharset(frame_, doc_.Charset());
    UpdateKindPanes();
    UpdatePosition();
}

void CTextView::UpdateKindPanes() {
    const Texts& texts = TheApp().Strings();
    frame_.SetPaneText(kPaneTextKind,
                       QString::fromStdString(texts.Get(doc_.IsUtf16() ? kStrUnicode : kStrAscii)));
    frame_.SetPaneText(kPaneCharSet, QString::fromStdString(texts.Get(Oem() ? kStrDos : kStrAnsi)));
    // The wrap pane is greyed while wrap is off.
    frame_.EnablePane(kPaneWrap, wrap_);
}

void CTextView::UpdatePosition() {
    uint64_t line = 0, column = 0;
    const QString text = surface_->SelectionStart(line, column)
                             ? QString::asprintf("%3llu:%llu", static_cast<unsigned long long>(line),
                                                 static_cast<unsigned long long>(column))
                             : QStringLiteral("  ?:?");
    frame_.SetPaneText(kPaneCaretPosition, text);
}

void CTextView::SetWrap(bool wrap) {
    wrap_ = wrap;
    surface_->SetWrap(wrap);
    frame_.EnablePane(kPaneWrap, wrap);
}

void CTextView::SetCharSet(bool oem) {
    // Rich documents ignore the charset, just as IsCommandEnabled disables its commands for them.
    if (doc_.IsRich()) return;
    doc_.SetOem(oem);
    ApplyLook();
    // ShowText decodes the text again in the new charset, and the caret pane is refreshed after
    // it.
    surface_->ShowText();
    ReportMissingCharset(frame_, doc_.Charset());
    UpdateKindPanes();
    UpdatePosition();
}

// --- Commands

bool CTextView::HandlesCommand(unsigned id) const {
    // Pane ids are listed because the frame runs a pane's double click as a command with the
    // pane's id.
    switch (id) {
        case kCmdViewerPrint:
        case kCmdClipboardCopy:
        case kCmdViewerSelectAll:
        case kCmdFind:
        case kCmdFindNext:
        case kCmdWrap:
        case kPaneWrap:
        case kCmdOemCharSet:
        case kCmdAnsiCharSet:
        case kPaneCharSet: return true;
        default: return false;
    }
}

bool CTextView::IsCommandEnabled(unsigned id) const {
    switch (id) {
        case kCmdOemCharSet:
        case kCmdAnsiCharSet:
        // The charset commands are off for rich documents; every other command is enabled exactly
        // when it is handled.
        case kPaneCharSet: return !doc_.IsRich();
        default: return HandlesCommand(id);
    }
}

bool CTextView::IsCommandChecked(unsigned id) const {
    switch (id) {
        case kCmdWrap: return wrap_;
        case kCmdOemCharSet: return Oem();
        case kCmdAnsiCharSet: return !Oem();
        default: return false;
    }
}

void CTextView::RunCommand(unsigned id) {
    switch (id) {
        case kCmdViewerPrint: Print(); break;
        case kCmdClipboardCopy: Copy(); break;
        case kCmdViewerSelectAll: surface_->SelectAll(); break;
        case kCmdFind: OpenFindDialog(); break;
        case kCmdFindNext: FindNext(); break;
        case kCmdWrap:
        case kPaneWrap: SetWrap(!wrap_); break;
        case kCmdOemCharSet: SetCharSet(true); break;
        case kCmdAnsiCharSet: SetCharSet(false); break;
        case kPaneCharSet: SetCharSet(!Oem()); break;
        default: break;
    }
}

void CTextView::Scroll(ScrollRequest request) { surface_->Scroll(request); }

std::unique_ptr<ViewState> CTextView::SaveState() { return surface_->SaveState(); }

void CTextView::RestoreState(const ViewState& state) { surface_->RestoreState(state); }

// --- Find

CFindDlg* CTextView::FindDialog() const {
    // A hidden dialog counts as none; callers then use find_ alone.
    return findDialog_ && findDialog_->isVisible() ? findDialog_.data() : nullptr;
}

void CTextView::OpenFindDialog() {
    // A dialog that is already open is brought forward instead of a second one being made.
    if (CFindDlg* open = FindDialog()) {
        open->raise();
        open->activateWindow();
        return;
    }
    const QString selected = surface_->SelectedLine();
    // The selected line seeds the search text; with nothing selected, the last search text stays.
    if (!selected.isEmpty()) find_.text = selected.toStdString();
    // The dialog's parent is the frame; the QPointer member becomes null when the dialog is
    // deleted.
    findDialog_ = new CFindDlg(find_, &frame_);
    connect(findDialog_, &CFindDlg::FindNextClicked, this, [this] { FindNext(); });
    findDialog_->adjustSize();
    const QPoint centre = mapToGlobal(rect().center());
    // The dialog is centred on the view.
    findDialog_->move(centre - QPoint(findDialog_->width() / 2, findDialog_->height() / 2));
    findDialog_->show();
    findDialog_->activateWindow();
}

void CTextView::Find(const FindRequest& request) {
    find_ = request;
    // The open dialog is updated too, so that FindNext, which reads the dialog back, does not
    // replace the new request with old fields.
    if (CFindDlg* open = FindDialog()) open->SetRequest(request);
    FindNext();
}

void CTextView::FindNext() {
    // While the dialog is visible, its current fields take precedence over the stored request.
    if (CFindDlg* open = FindDialog()) find_ = open->Request();
    if (find_.text.empty()) return;
    // A search still running is stopped before the new one starts; the result arrives later
    // through OnFound.
    surface_->StopFind();
    frame_.SetMessage(
        QString::fromStdString(FormatText(TheApp().LoadText(kStrSearchingIn, "s"), find_.text)));
    surface_->FindNext(find_, [this](bool found) { OnFound(found); });
}

void CTextView::OnFound(bool found) {
    // The idle text replaces the searching message whether or not the text was found.
    frame_.ShowIdleText();
    CFindDlg* dialog = FindDialog();
    if (found) {
        // The dialog steps aside from what it found.
        const QRect selection = surface_->SelectionRect();
        if (dialog && !selection.isEmpty() && dialog->frameGeometry().intersects(selection)) {
            // The dialog moves 8 pixels above the match, or below it when that would put it above
            // y 0. For example, with the selection's top at 100 and a dialog 150 high, above is
            // -58, so the dialog goes 8 below the selection.
            const int above = selection.top() - dialog->frameGeometry().height() - 8;
            dialog->move(dialog->x(), above >= 0 ? above : selection.bottom() + 8);
        }
        return;
    }
    // The dialog is disabled while the message box is up, so no new search can start from it.
    if (dialog) dialog->setEnabled(false);
    frame_.Ask().MessageBox(FormatText(TheApp().LoadText(kStrTextNotFound, "s"), find_.text),
                            TheApp().Strings().Get(kStrProgramName), mb::kOk | mb::kIconInformation);
    // The dialog is looked up again, since it may have closed while the message box was open.
    if (CFindDlg* still = FindDialog()) {
        still->setEnabled(true);
        still->raise();
        still->activateWindow();
    }
}

bool CTextView::Escape() {
    // Escape first cancels a running search, then closes the dialog. Only when neither applies
    // does it return false, and the frame then closes the window.
    if (surface_->StopFind()) {
        frame_.ShowIdleText();
        return true;
    }
    if (CFindDlg* open = FindDialog()) {
        open->reject();
        return true;
    }
    return false;
}

void CTextView::FrameMoved(QPoint offset) {
    if (CFindDlg* open = FindDialog()) open->move(open->pos() + offset);
}

// --- Copy and print

void CTextView::Copy() {
    const std::optional<std::string> text = surface_->SelectedText();
    // An empty optional means the selection is too large to copy. An empty selection copies
    // nothing, without a message.
    if (!text) {
        frame_.Ask().MessageBox(TheApp().Strings().Get(kStrCopyTooLarge),
                                TheApp().Strings().Get(kStrProgramName), mb::kOk | mb::kIconInformation);
        return;
    }
    if (!text->empty()) CopyTextToClipboard(*text);
}

int CTextView::CountPages(QPrinter& printer) {
    std::unique_ptr<QTextDocument> document = surface_->PrintDocument();
    // The margins must be set before PrintPages reads the page layout.
    UseInchMargins(printer);
    // No print document means the text is too large; 0 pages is then reported. This pass draws
    // nothing.
    return document ? PrintPages(*document, printer, nullptr) : 0;
}

int CTextView::PrintTo(QPrinter& printer) {
    std::unique_ptr<QTextDocument> document = surface_->PrintDocument();
    if (!document) return 0;
    UseInchMargins(printer);
    QPainter painter;
    // A painter that cannot begin on the printer prints nothing and reports 0 pages.
    if (!painter.begin(&printer)) return 0;
    const int pages = PrintPages(*document, printer, &painter);
    painter.end();
    return pages;
}

void CTextView::Print() {
    QPrinter& printer = frame_.Owner().Printer();
    // Pages are counted before the dialog, so its range can be limited to them.
    const int pages = CountPages(printer);
    if (pages == 0) {
        frame_.Ask().MessageBox(TheApp().Strings().Get(kStrPrintTooLarge),
                                TheApp().Strings().Get(kStrProgramName), mb::kOk | mb::kIconInformation);
        return;
    }
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pages);
    // The default range is every page. PrintTo then honours whatever range the user chooses in the
    // dialog.
    printer.setFromTo(1, pages);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintTo(printer);
}

}  // namespace tp
