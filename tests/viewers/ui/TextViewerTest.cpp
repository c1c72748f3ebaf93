/*
 * Drives the text viewer through ViewerFixture, which opens files in frames, presses keys and
 * records messages and yes/no questions. The tests check the panes, menus and option switches,
 * character sets and UTF-16, the shown text and copying, searching with the Find dialog,
 * scrolling, reloading and watching a file, dropped files, RTF and printing to PDF. Loads and
 * searches run through the event loop, so results are awaited with WaitUntil.
 */
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextEdit>
#include <fstream>

#include "tests/viewers/ui/ViewerFixture.h"
#include "viewers/ui/CFindDlg.h"
#include "viewers/ui/CTextView.h"
#include "viewers/ui/PagedTextView.h"
#include "viewers/ui/RichTextView.h"

namespace tp {
namespace {

using namespace ids;
using test::ViewerFixture;

std::string Lines(int count, const std::string& prefix = "line ") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\n";
    return text;
}

CTextView& TextView(CViewerFrame* frame) { return static_cast<CTextView&>(frame->View()); }
// Null when the text view shows another surface, such as the rich text one.
PagedTextView* Paged(CViewerFrame* frame) { return dynamic_cast<PagedTextView*>(TextView(frame).Surface()); }

TEST_F(ViewerFixture, ATextViewerShowsItsTitlePanesMenusAndIdleText) {
    const std::string path = Write("notes", Lines(3));
    CViewerFrame* frame = Open(path);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Kind(), ViewerKind::Text);
    EXPECT_EQ(frame->windowTitle().toStdString(), path + " - Text Viewer");
    EXPECT_EQ(PaneText(frame, kPaneCaretPosition), "  1:1") << "line 1 right-aligned in three places";
    EXPECT_EQ(PaneText(frame, kPaneTextKind), "ASCII");
    EXPECT_EQ(PaneText(frame, kPaneCharSet), "ANSI");
    EXPECT_FALSE(PaneOn(frame, kPaneWrap));
    EXPECT_FALSE(PaneOn(frame, kPaneCheckChanges));
    EXPECT_EQ(
        frame->Bar()->MessagePane()->text(),
        "ESC - Close   R - Reload  F4 - Edit   W - Wrap text to window   D - ASCII/DOS  A - ANSI/Windows ");
    // The file's final newline gives no empty last row in the shown text.
    EXPECT_EQ(Paged(frame)->ShownText(), "line 1\nline 2\nline 3");
    // Screen readers read the same rows, with the caret among them.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(Paged(frame));
    ASSERT_TRUE(reader && reader->textInterface());
    EXPECT_EQ(reader->textInterface()->text(0, reader->textInterface()->characterCount()),
              "line 1\nline 2\nline 3");
    reader->textInterface()->setSelection(0, 7, 11);
    EXPECT_EQ(Paged(frame)->AnchorOffset(), 7u);
    EXPECT_EQ(Paged(frame)->CaretOffset(), 11u);
    EXPECT_EQ(reader->textInterface()->cursorPosition(), 11);
    EXPECT_TRUE(reader->state().readOnly);

    const QList<QAction*> bar = frame->menuBar()->actions();
    // Four menus, and the third is Options.
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[3]->text(), "&Help");
    const QList<QAction*> options = bar[2]->menu()->actions();
    EXPECT_EQ(options.back()->data().toUInt(), kCmdAutoReload) << "the tracking items end the Options menu";
    EXPECT_EQ(options[options.size() - 2]->data().toUInt(), kCmdCheckChanges);
    EXPECT_FALSE(frame->IsCommandEnabled(kCmdViewerEdit)) << "editing comes with the editors";
    Key(frame, Qt::Key_F1);
    // helpShown counts the help requests the fixture saw.
    EXPECT_EQ(helpShown, 1);
}

TEST_F(ViewerFixture, KeysAndPanesFlipTheSwitches) {
    CViewerFrame* frame = Open(Write("a.txt", Lines(5)));
    ASSERT_TRUE(frame);
    // W and F2 both toggle wrapping.
    Key(frame, Qt::Key_W);
    EXPECT_TRUE(TextView(frame).Wrap());
    EXPECT_TRUE(PaneOn(frame, kPaneWrap));
    Key(frame, Qt::Key_F2);
    EXPECT_FALSE(TextView(frame).Wrap());

    Key(frame, Qt::Key_U);  // auto reload switches check changes on too
    EXPECT_TRUE(frame->AutoReload());
    EXPECT_TRUE(frame->CheckChanges());
    EXPECT_TRUE(PaneOn(frame, kPaneCheckChanges));
    EXPECT_TRUE(frame->IsTracking());
    Key(frame, Qt::Key_B, Qt::ControlModifier);  // check changes off takes auto reload with it
    EXPECT_FALSE(frame->CheckChanges());
    EXPECT_FALSE(frame->AutoReload());
    EXPECT_FALSE(PaneOn(frame, kPaneAutoReload));
    EXPECT_FALSE(frame->IsTracking());
    Key(frame, Qt::Key_L);
    EXPECT_TRUE(frame->AutoScroll());
    // Emitting the pane's signal stands for a double click on it.
    emit Pane(frame, kPaneAutoScroll)->DoubleClicked(kPaneAutoScroll);
    EXPECT_FALSE(frame->AutoScroll());
    emit Pane(frame, kPaneCheckChanges)->DoubleClicked(kPaneCheckChanges);
    EXPECT_TRUE(frame->CheckChanges());
    EXPECT_TRUE(frame->MenuAction(kCmdCheckChanges)->isCheckable());
}

TEST_F(ViewerFixture, TheViewerOptionsGiveTheStartState) {
    // With all five flags set, the viewer opens with check changes, auto reload, auto scroll,
    // wrapping and the DOS character set on.
    app.app.Options().SetViewerFlags(0x1 | 0x2 | 0x4 | 0x8 | 0x10);
    CViewerFrame* frame = Open(Write("a.txt", "\xc9\xcd\xbb\n"));
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->CheckChanges() && frame->AutoReload() && frame->AutoScroll());
    EXPECT_TRUE(TextView(frame).Wrap());
    EXPECT_TRUE(TextView(frame).Oem());
    EXPECT_EQ(PaneText(frame, kPaneCharSet), "DOS");
    // The same three bytes show as different characters in the DOS and the ANSI code page.
    EXPECT_EQ(Paged(frame)->ShownText(), QString::fromUtf8("\u2554\u2550\u2557"));
    Key(frame, Qt::Key_A);
    EXPECT_EQ(PaneText(frame, kPaneCharSet), "ANSI");
    EXPECT_EQ(Paged(frame)->ShownText(), QString::fromUtf8("\u00c9\u00cd\u00bb")) << "CP1252";
    emit Pane(frame, kPaneCharSet)->DoubleClicked(kPaneCharSet);
    EXPECT_TRUE(TextView(frame).Oem());
    // The double click turned DOS back on, and DOS text is shown in a fixed-pitch font.
    EXPECT_TRUE(QFontInfo(Paged(frame)->Look().font).fixedPitch()) << "DOS text in the fixed font";
}

TEST_F(ViewerFixture, Utf16InEitherByteOrderShowsTheSameTextWithoutItsMark) {
    auto utf16 = [](bool bigEndian) {
        // The byte-order mark comes first, then each unit in the chosen order. The mark is not
        // shown.
        std::string out = bigEndian ? "\xfe\xff" : "\xff\xfe";
        for (char16_t u : std::u16string(u"Gr\u00fc\u00dfe\nzwei")) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            out += bigEndian ? hi : lo;
            out += bigEndian ? lo : hi;
        }
        return out;
    };
    for (bool bigEndian : {false, true}) {
        CViewerFrame* frame = Open(Write(bigEndian ? "be.txt" : "le.txt", utf16(bigEndian)));
        ASSERT_TRUE(frame);
        EXPECT_EQ(PaneText(frame, kPaneTextKind), "UNI");
        EXPECT_EQ(Paged(frame)->ShownText(), QString::fromUtf8("Gr\u00fc\u00dfe\nzwei"));
        frame->close();
    }
    CViewerFrame* tiny = Open(Write("tiny",
                                    "\xff\xfe"
                                    "a"));
    ASSERT_TRUE(tiny);
    EXPECT_EQ(PaneText(tiny, kPaneTextKind), "ASCII") << "three bytes are always 8-bit text";
}

TEST_F(ViewerFixture, ControlsShowAsMarksAndCopyKeepsTheFilesCharacters) {
    const std::string bytes =
        "\x1b[2Jcleared\nabc\xe2\x80\xae"
        "fdp.exe\n";
    const std::string path = Write(
        "esc\xe2\x80\xae"
        "txt.log",
        bytes);
    CViewerFrame* frame = Open(path);
    ASSERT_TRUE(frame);
    EXPECT_EQ(Paged(frame)->ShownText(), QString::fromUtf8("\u241b[2Jcleared\nabc\\u202Efdp.exe"));
    EXPECT_TRUE(frame->windowTitle().contains("\\u202E")) << "the caption shows the mark too";
    Key(frame, Qt::Key_A, Qt::ControlModifier);
    Key(frame, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+A and Ctrl+C copy the file's own bytes, final newline included, not the marks that are
    // shown.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), bytes);
}

TEST_F(ViewerFixture, FindDialogFindNextAndTheEscOrder) {
    CViewerFrame* frame = Open(Write("f.txt", "alpha beta\ngamma beta\ndelta\n"));
    ASSERT_TRUE(frame);
    PagedTextView* paged = Paged(frame);
    // "beta" is at offsets 6 to 10 of "alpha beta\n".
    paged->Select(6, 10);  // "beta"
    Key(frame, Qt::Key_F, Qt::ControlModifier);
    CFindDlg* dialog = TextView(frame).FindDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->TextBox()->currentText(), "beta") << "the selected word starts the dialog";
    dialog->FindNextButton()->click();
    ASSERT_TRUE(test::WaitUntil([&] { return paged->AnchorOffset() == 17; }));
    EXPECT_EQ(paged->CaretOffset(), 21u);
    EXPECT_EQ(PaneText(frame, kPaneCaretPosition), "  2:7") << "where the selection starts";
    EXPECT_EQ(app.app.LoadCombo("TextFilters").front(), "beta") << "Find Next keeps the text in the history";

    // Not found, and no wrapping around to the start: a message, the selection stays.
    dialog->FindNextButton()->click();
    ASSERT_TRUE(test::WaitUntil([&] { return !Messages().empty(); }));
    EXPECT_EQ(Messages().back(), "The 'beta' string was not found");
    EXPECT_EQ(paged->AnchorOffset(), 17u);
    EXPECT_TRUE(dialog->isEnabled());

    // Esc closes the dialog first; F3 then searches for the last text again.
    Key(frame, Qt::Key_Escape);
    EXPECT_FALSE(TextView(frame).FindDialog());
    EXPECT_FALSE(frame->Closing());
    // After Select(0, 0), F3 repeats the last search from the start and finds the first "beta" at
    // 6.
    paged->Select(0, 0);
    Key(frame, Qt::Key_F3);
    ASSERT_TRUE(test::WaitUntil([&] { return paged->AnchorOffset() == 6; }));

    // A selection over two lines leaves the last text; Ctrl+F on an open dialog only raises it.
    paged->Select(0, 15);
    Key(frame, Qt::Key_F7);
    ASSERT_TRUE(TextView(frame).FindDialog());
    EXPECT_EQ(TextView(frame).FindDialog()->TextBox()->currentText(), "beta");
    Key(frame, Qt::Key_Escape);
    // The first Esc closes the dialog that F7 opened; only then does Esc close the viewer.
    Key(frame, Qt::Key_Escape);
    EXPECT_TRUE(frame->Closing()) << "the second Esc closes the viewer";
}

TEST_F(ViewerFixture, FindRequestsFromSearchesAndWholeWords) {
    const std::string path = Write("w.txt", "twofold\nTWO two\n");
    CViewerFrame* frame = Open(path);
    ASSERT_TRUE(frame);
    // Any case and whole words: "twofold" at 0 is skipped, and "TWO" at 8, right after
    // "twofold\n", is selected.
    const FindTextRecord find{"two", false, true};
    EXPECT_TRUE(viewers->Open(path, &find)) << "the viewer showing the file takes the request";
    EXPECT_EQ(viewers->Frames().size(), 1u);
    ASSERT_TRUE(test::WaitUntil([&] { return Paged(frame)->AnchorOffset() == 8; }));
    EXPECT_EQ(TextView(frame).LastFind().text, "two");
}

TEST_F(ViewerFixture, WrapEndAndHomeScroll) {
    // The first line is 3000 characters long, which the horizontal scroll bar has to cover.
    std::string text = std::string(3000, 'x') + "\n" + Lines(200);
    CViewerFrame* frame = Open(Write("long.txt", text));
    ASSERT_TRUE(frame);
    frame->resize(600, 400);
    QApplication::processEvents();
    PagedTextView* paged = Paged(frame);
    QScrollBar* h = paged->horizontalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    Key(frame, Qt::Key_End);
    // End scrolls horizontally only: the maximum less one page step, but never below 0.
    EXPECT_EQ(paged->HorizontalOffset(), std::max(0, h->maximum() - h->pageStep()))
        << "the right end, then a page back";
    EXPECT_EQ(paged->TopRow(), 0u);
    Key(frame, Qt::Key_End, Qt::ControlModifier);
    const uint64_t bottom = paged->TopRow();
    // TopRow counts bytes: after Ctrl+Home and Down, it is 3001, where the second line starts
    // after 3000 x's and a newline.
    EXPECT_GT(bottom, 3000u);
    EXPECT_TRUE(paged->ShownText().endsWith("line 200"));
    Key(frame, Qt::Key_Home, Qt::NoModifier, true);  // a held Home goes to the top
    EXPECT_EQ(paged->TopRow(), 0u);
    Key(frame, Qt::Key_End, Qt::NoModifier, true);
    EXPECT_EQ(paged->TopRow(), bottom);
    Key(frame, Qt::Key_Home, Qt::ControlModifier);
    Key(frame, Qt::Key_Down);
    EXPECT_EQ(paged->TopRow(), 3001u);
    EXPECT_EQ(PaneText(frame, kPaneCaretPosition), "  3:1")
        << "the caret follows to the line after the first";
    Key(frame, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_NE(paged->CaretOffset(), paged->AnchorOffset()) << "Shift+Page Down selects instead of scrolling";

    Key(frame, Qt::Key_W);
    EXPECT_EQ(paged->HorizontalOffset(), 0);
    // Wrapping resets the horizontal offset, and the scroll range shrinks to nothing.
    EXPECT_EQ(h->maximum(), 0) << "wrapped text needs no horizontal scrolling";
}

TEST_F(ViewerFixture, ALongRowIsMeasuredInTheFontItShowsIn) {
    CViewerFrame* frame = Open(Write("row.txt", std::string(3000, 'x') + "\n"));
    ASSERT_TRUE(frame);
    PagedTextView* paged = Paged(frame);
    TextLook look = paged->Look();
    // Sets the font's pixel size and returns the x of character 2000 in row coordinates. The
    // horizontal offset is added back to undo scrolling, and -1 means no rectangle. At twice the
    // font size the position should double, within a tenth.
    auto xOf2000 = [&](int pixels) {
        look.font.setPixelSize(pixels);
        paged->SetLook(look);
        const auto rect = paged->CharRect(2000);
        return rect ? rect->left() + paged->HorizontalOffset() : -1;
    };
    const int small = xOf2000(10);
    ASSERT_GT(small, 2000);
    EXPECT_NEAR(xOf2000(20), 2 * small, small / 10) << "the widths of the smaller font are not kept";
}

TEST_F(ViewerFixture, ReloadKeepsThePositionOrGoesToTheEnd) {
    const std::string path = Write("r.txt", Lines(500));
    CViewerFrame* frame = Open(path);
    ASSERT_TRUE(frame);
    PagedTextView* paged = Paged(frame);
    // Twenty Down presses leave the top row past the start. Ten lines are then appended before R
    // reloads.
    for (int i = 0; i < 20; ++i) Key(frame, Qt::Key_Down);
    const uint64_t top = paged->TopRow();
    ASSERT_GT(top, 0u);
    std::ofstream(path, std::ios::app) << Lines(10, "more ");
    Key(frame, Qt::Key_R);
    ASSERT_TRUE(test::WaitUntil([&] { return !frame->IsLoading(); }));
    EXPECT_EQ(paged->TopRow(), top);
    // With auto scroll on, the next reload goes to the end and shows the new last line.
    Key(frame, Qt::Key_L);
    Key(frame, Qt::Key_R);
    ASSERT_TRUE(test::WaitUntil([&] { return !frame->IsLoading(); }));
    EXPECT_TRUE(paged->ShownText().endsWith("more 10"));
}

TEST_F(ViewerFixture, AChangedFileIsAskedAboutOncePerChange) {
    const std::string path = Write("c.txt", "one\n");
    CViewerFrame* frame = Open(path);
    ASSERT_TRUE(frame);
    // RunCommand toggles check changes. If it was on, the first call turns it off and the second
    // back on, so either way it ends on and looks at the file.
    auto checkNow = [&] {  // switching check changes on looks at the file at once
        frame->RunCommand(kCmdCheckChanges);
        if (!frame->CheckChanges()) frame->RunCommand(kCmdCheckChanges);
    };
    checkNow();
    EXPECT_TRUE(yesNo.empty());
    std::ofstream(path, std::ios::app) << "two\n";
    checkNow();
    ASSERT_EQ(yesNo.size(), 1u);
    EXPECT_EQ(yesNo[0], "'" + path + "' has been changed. Do you want to reload it?");
    // The first question got a No, so the same change is not asked about again, and watching goes
    // on.
    checkNow();
    EXPECT_EQ(yesNo.size(), 1u) << "No: not asked again until the next change";
    EXPECT_TRUE(frame->IsTracking());
    std::ofstream(path, std::ios::app) << "three\n";
    // A Yes reloads the file, and the test waits until it is loaded and watched again.
    answer = kIdYes;
    checkNow();
    EXPECT_EQ(yesNo.size(), 2u);
    ASSERT_TRUE(test::WaitUntil([&] { return !frame->IsLoading() && frame->IsTracking(); }));
    EXPECT_TRUE(Paged(frame)->ShownText().endsWith("three"));

    // A file that is gone counts as one change.
    answer = kIdNo;
    ASSERT_EQ(::unlink(path.c_str()), 0);
    // Two checks after the deletion give only one more question, and check changes stays on.
    checkNow();
    checkNow();
    EXPECT_EQ(yesNo.size(), 3u);
    EXPECT_TRUE(frame->CheckChanges());
}

TEST_F(ViewerFixture, AutoReloadOfAGoneFileTurnsCheckChangesOffAndKeepsTheWindow) {
    const std::string path = Write("gone.txt", "still shown\n");
    CViewerFrame* frame = Open(path);
    ASSERT_TRUE(frame);
    Key(frame, Qt::Key_U);
    ASSERT_EQ(::unlink(path.c_str()), 0);
    // The next look at the file (within 1.5 s) reloads it, which fails.
    ASSERT_TRUE(test::WaitUntil([&] { return !frame->CheckChanges(); }, 10000));
    EXPECT_FALSE(PaneOn(frame, kPaneCheckChanges));
    EXPECT_FALSE(frame->Closing());
    EXPECT_TRUE(yesNo.empty());
}

TEST_F(ViewerFixture, AGrowingLogWithAutoReloadAndAutoScrollShowsItsLastLine) {
    app.app.Options().SetViewerFlags(0x1 | 0x2 | 0x10);
    const std::string path = Write("app.log", Lines(100, "entry "));
    CViewerFrame* frame = Open(path);
    ASSERT_TRUE(frame);
    int written = 100;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        std::ofstream(path, std::ios::app) << "entry " << ++written << "\n";
        if (written == 130) writer.stop();
    });
    writer.start(100);
    // Up to fifteen seconds for the shown text to end with the last line written, without any
    // question.
    EXPECT_TRUE(test::WaitUntil(
        [&] { return written == 130 && Paged(frame)->ShownText().endsWith("entry 130"); }, 15000));
    EXPECT_TRUE(yesNo.empty());
}

TEST_F(ViewerFixture, ALineWrittenWhileTheViewerReloadsShowsRightAfter) {
    app.app.Options().SetViewerFlags(0x1 | 0x2 | 0x10);
    const std::string path = Write("busy.log", Lines(100, "entry "));
    CViewerFrame* frame = Open(path);
    ASSERT_TRUE(frame);
    std::ofstream(path, std::ios::app) << "entry 101\n";
    Key(frame, Qt::Key_R);
    // The reload is still running when R returns, so the next line is written while it reads.
    ASSERT_TRUE(frame->IsLoading());
    // Written while the reload reads: not part of it, so the look at the file after it finds the change.
    std::ofstream(path, std::ios::app) << "entry 102\n";
    EXPECT_TRUE(test::WaitUntil([&] { return Paged(frame)->ShownText().endsWith("entry 102"); }, 10000));
}

TEST_F(ViewerFixture, DroppedFilesReplaceTheViewer) {
    CViewerFrame* frame = Open(Write("a.txt", "a"));
    ASSERT_TRUE(frame);
    // The second name is not valid UTF-8. Percent-encoding every byte but '/' carries the raw
    // bytes in the URL, and the web URL is left out of the dropped paths.
    const std::string b = Write("b.txt", "b"), c = Write("c\xff.txt", "c");
    QMimeData data;
    data.setUrls(
        {QUrl::fromEncoded(QByteArray("file://") + QByteArray::fromStdString(b).toPercentEncoding("/")),
         QUrl::fromEncoded(QByteArray("file://") + QByteArray::fromStdString(c).toPercentEncoding("/")),
         QUrl("https://example.org/not-a-file")});
    const std::vector<std::string> dropped = CViewerFrame::DroppedPaths(&data);
    EXPECT_EQ(dropped, (std::vector<std::string>{b, c})) << "a name that is not UTF-8 survives the drop";
    frame->DropFiles(dropped);
    // The frame now shows the first dropped file, and a second frame opens for the other one.
    ASSERT_TRUE(
        test::WaitUntil([&] { return viewers->Frames().size() == 2 && !viewers->Frames()[1]->IsLoading(); }));
    EXPECT_EQ(viewers->Frames()[0]->Doc().Path(), b);
    EXPECT_EQ(viewers->Frames()[1]->Doc().Path(), c);
}

TEST_F(ViewerFixture, RtfShowsFormattedAndIgnoresTheCharacterSets) {
    CViewerFrame* frame = Open(Write("doc.RTF", "{\\rtf1\\ansi {\\b Bold} plain\\par second}"));
    ASSERT_TRUE(frame);
    auto* rich = dynamic_cast<RichTextView*>(TextView(frame).Surface());
    ASSERT_TRUE(rich);
    // Position 2 is inside "Bold", which must carry the bold weight.
    EXPECT_EQ(rich->toPlainText(), "Bold plain\nsecond");
    QTextCursor cursor(rich->document());
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    // RTF ignores the character sets: the DOS command is disabled, and D leaves the pane at ANSI.
    EXPECT_FALSE(frame->IsCommandEnabled(kCmdOemCharSet));
    Key(frame, Qt::Key_D);
    EXPECT_EQ(PaneText(frame, kPaneCharSet), "ANSI");
}

TEST_F(ViewerFixture, PrintingToPdfGivesThePagesOfTheText) {
    // The page count is read with pdfinfo, and the text with pdftotext.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    std::string text;
    // 110 lines on A4 should give three pages, and PrintTo must print as many pages as CountPages
    // counted.
    for (int i = 1; i <= 110; ++i) text += "Line " + std::to_string(i) + " of the printed text\n";
    CViewerFrame* frame = Open(Write("print.txt", text));
    ASSERT_TRUE(frame);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = QString::fromStdString(dir / "out.pdf");
    printer.setOutputFileName(pdf);
    const int counted = TextView(frame).CountPages(printer);
    EXPECT_EQ(TextView(frame).PrintTo(printer), counted);
    EXPECT_EQ(counted, 3);
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished();
    EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           3"));
    QProcess extract;
    extract.start("pdftotext", {"-layout", pdf, "-"});
    extract.waitForFinished();
    QString out = QString::fromUtf8(extract.readAllStandardOutput());
    // Form feeds, blank lines and layout spaces are removed before the lines are compared with the
    // file's text.
    out.remove(QChar('\f'));
    QStringList lines;
    for (const QString& line : out.split('\n'))
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    EXPECT_EQ(lines.join('\n') + "\n", QString::fromStdString(text));
}

}  // namespace
}  // namespace tp
