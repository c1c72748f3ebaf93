/*
 * Builds and drives the progress window of a running copy, move or delete. The engine reports
 * through a CopyDlgSink that holds a guarded pointer to the window, so reports that arrive after
 * the window is destroyed are dropped. The sink also carries the stop flag that Stop, Esc and
 * closing set. OnTotal resets the running count, OnItem shows the new paths and empties the bar's
 * inner frame, OnFileSize gives that frame its total, and OnAdvance feeds both levels. OnAdvance
 * redraws the status at most every 100 ms and changes the caption only when the percentage
 * changes. OnFinished hides the window and schedules its deletion.
 */
#include "fileops/ui/CCopyDlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "app/SizeText.h"
#include "fileops/ui/CMyProgressCtrl.h"
#include "fileops/ui/DialogText.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"

// The animation lives in this library's resources, which a static library must register itself.
static void InitFileOpsResources() { Q_INIT_RESOURCE(fileops); }

namespace tp {
namespace {

// Hands the engine's reports to the window while it exists.
class CopyDlgSink final : public ProgressSink {
public:
    explicit CopyDlgSink(CCopyDlg* dialog) : dialog_(dialog) {}
    void OnTotal(uint64_t totalBytes) override {
        if (dialog_) dialog_->OnTotal(totalBytes);
    }
    void OnItem(const std::string& source, const std::string& target) override {
        if (dialog_) dialog_->OnItem(source, target);
    }
    void OnFileSize(uint64_t size) override {
        if (dialog_) dialog_->OnFileSize(size);
    }
    void OnAdvance(uint64_t bytes) override {
        if (dialog_) dialog_->OnAdvance(bytes);
    }
    void OnPaused(bool paused) override {
        if (dialog_) dialog_->OnPaused(paused);
    }
    void OnFinished() override {
        if (dialog_) dialog_->OnFinished();
    }

private:
    // QPointer becomes null once the dialog is destroyed, which is why every forward above checks
    // it first.
    QPointer<CCopyDlg> dialog_;
};

// Both delete kinds use the delete window's template and caption.
bool IsDelete(FileOpKind kind) { return kind == FileOpKind::Delete || kind == FileOpKind::DeleteForGood; }

QLabel* PathLine(QWidget* parent, const char* name) {
    auto* line = new QLabel(parent);
    line->setObjectName(name);
    // Plain text, so characters in a path are never read as markup.
    line->setTextFormat(Qt::PlainText);
    // The window keeps its width whatever the path: the text is fitted to the line.
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return line;
}

}  // namespace

// The caption text differs by kind: delete kinds use the delete dialog's text, Move has a text of
// its own, and every other kind uses the copy dialog's. SetCaption fills the percentage into it.
CCopyDlg::CCopyDlg(FileOpKind kind, QWidget* parent)
    : CLangDialog(IsDelete(kind) ? ids::kDlgDeleteProgress : ids::kDlgCopyProgress, parent),
      sink_(std::make_shared<CopyDlgSink>(this)),
      captionId_(IsDelete(kind)             ? ids::kDlgDeleteProgress
                 : kind == FileOpKind::Move ? ids::kStrMovingCaption
                                            : ids::kDlgCopyProgress) {
    const bool deleting = IsDelete(kind);
    // Modeless and shown without activation, so the main window keeps the focus while the
    // operation runs.
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    auto* lines = new QGridLayout;
    auto* from = Tag(new QLabel(ControlText(ids::kCtlFromLabel), this), ids::kCtlFromLabel);
    source_ = PathLine(this, "sourceLine");
    lines->addWidget(from, 0, 0);
    lines->addWidget(source_, 0, 1);
    auto* to = Tag(new QLabel(ControlText(ids::kCtlToLabel), this), ids::kCtlToLabel);
    target_ = PathLine(this, "targetLine");
    lines->addWidget(to, 1, 0);
    lines->addWidget(target_, 1, 1);
    lines->setColumnStretch(1, 1);
    layout->addLayout(lines);

    bar_ = new CMyProgressCtrl(this);
    bar_->setObjectName("progressBar");
    bar_->setMinimumWidth(360);
    layout->addWidget(bar_);

    auto* bottom = new QHBoxLayout;
    status_ = new QLabel(ControlText(ids::kCtlProgressStatus), this);
    status_->setObjectName("status");
    status_->setTextFormat(Qt::PlainText);
    bottom->addWidget(status_, 1);
    animationLabel_ = new QLabel(this);
    animationLabel_->setObjectName("animation");
    bottom->addWidget(animationLabel_);
    stop_ = Tag(new QPushButton(ControlText(ids::kCtlStopButton, ids::kStrStop), this), ids::kCtlStopButton);
    stop_->setDefault(true);
    bottom->addWidget(stop_, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
    // Stop only sets the flag; the window stays until the engine reports OnFinished.
    connect(stop_, &QPushButton::clicked, this, &CCopyDlg::RequestStop);

    if (deleting) {
        // The delete window shows the item and the bar only.
        for (QWidget* w : std::initializer_list<QWidget*>{to, target_, status_, animationLabel_}) w->hide();
    } else {
        // The resources must be registered before the GIF path below can resolve.
        InitFileOpsResources();
        movie_ = new QMovie(QStringLiteral(":/fileops/copying.gif"), QByteArray(), this);
        animationLabel_->setMovie(movie_);
        // When the movie reports no valid scaled size, the label is fixed at 64 by 32 pixels.
        animationLabel_->setFixedSize(movie_->scaledSize().isValid() ? movie_->scaledSize() : QSize(64, 32));
        movie_->start();
    }
    // Shows 0 percent in the title before any report arrives.
    SetCaption(0);
}

CCopyDlg::~CCopyDlg() = default;

// The flag lives in the shared sink the engine holds, so it can still be read after the window is
// gone.
bool CCopyDlg::StopRequested() const { return sink_->stop.load(); }

void CCopyDlg::RequestStop() { sink_->stop.store(true); }

// Esc does not close the window; it only asks the operation to stop.
void CCopyDlg::reject() { RequestStop(); }

void CCopyDlg::closeEvent(QCloseEvent* event) {
    // The window goes only when the operation has ended.
    event->ignore();
    RequestStop();
}

void CCopyDlg::SetCaption(int percent) {
    setWindowTitle(QString::fromStdString(
        FormatText(TheApp().Strings().LoadText(captionId_, "d"), std::to_string(percent))));
}

// A new total restarts the whole-operation count from zero; the rate history is not reset here.
void CCopyDlg::OnTotal(uint64_t totalBytes) {
    total_ = totalBytes;
    done_ = 0;
}

void CCopyDlg::OnItem(const std::string& source, const std::string& target) {
    sourcePath_ = source;
    targetPath_ = target;
    ShowPaths();
    // A zero total makes FrameWidth return 0, so no frame is drawn until OnFileSize gives the new
    // file's size.
    bar_->SetTotal(0);
}

// The full paths stay in the members so that a resize can refit them from the whole text. Each
// path is measured through the same VisibleText conversion that is used to display it, so the
// fitted width matches what is drawn.
void CCopyDlg::ShowPaths() {
    for (auto [line, path] : {std::pair{source_, &sourcePath_}, std::pair{target_, &targetPath_}}) {
        const QFontMetrics fm = line->fontMetrics();
        std::string fitted = FitPathToWidth(*path, line->contentsRect().width(), [&fm](std::string_view s) {
            return fm.horizontalAdvance(VisibleText(s));
        });
        line->setText(VisibleText(fitted));
    }
}

// The contents width has changed, so both paths are fitted again.
void CCopyDlg::resizeEvent(QResizeEvent* event) {
    CLangDialog::resizeEvent(event);
    ShowPaths();
}

void CCopyDlg::OnFileSize(uint64_t size) { bar_->SetTotal(size); }

// done_ counts the whole operation, while the bar's AddDone advances only the current file's
// frame.
void CCopyDlg::OnAdvance(uint64_t bytes) {
    done_ += bytes;
    bar_->AddDone(bytes);
    const auto now = ProgressRate::Clock::now();
    rate_.Add(now, done_);
    // The second condition makes sure the final amount is shown even inside the 100 ms window.
    // When the total is 0 it holds on every call.
    if (now - statusShown_ >= std::chrono::milliseconds(100) || done_ >= total_) {
        statusShown_ = now;
        ShowStatus();
    }
    // The 128-bit product keeps done×100 from overflowing, and done is clamped to the total. For
    // example, 3,000,000,000 of 4,000,000,000 gives 75.
    const int percent =
        total_ == 0
            ? 0
            : static_cast<int>(static_cast<unsigned __int128>(std::min(done_, total_)) * 100 / total_);
    // The title is rewritten only when the whole percentage actually changes.
    if (percent != bar_->value()) {
        bar_->setValue(percent);
        SetCaption(percent);
    }
}

// Both sizes come from SizesInOneUnit, so done and total share a unit. Speed and time left are
// added only when the rate can give both; otherwise the line shows just done of total.
void CCopyDlg::ShowStatus() {
    const Texts& texts = TheApp().Strings();
    const auto [done, total] = SizesInOneUnit(done_, total_);
    const std::optional<uint64_t> speed = rate_.BytesPerSecond();
    const std::optional<uint64_t> left = rate_.SecondsLeft(total_);
    const std::string text =
        speed && left ? FormatNumbered(texts.LoadText(ids::kStrSizeSpeedLeft),
                                       {done, total, FormatSize(*speed, -1, true, "B"), DurationText(*left)})
                      : FormatNumbered(texts.LoadText(ids::kStrSizeOfTotal), {done, total});
    status_->setText(QString::fromStdString(text));
    // The tooltip uses the bytes-progress text and is set only once a total is known.
    if (total_ != 0)
        status_->setToolTip(QString::fromStdString(
            FormatNumbered(texts.LoadText(ids::kStrBytesProgress),
                           {FormatSize(done_, 0, false), FormatSize(total_, 0, false)})));
}

void CCopyDlg::OnPaused(bool paused) {
    if (!paused) rate_.Restart();  // the time the question was open does not slow the speed
    // The delete window has no movie, so only the rate restart applies there.
    if (!movie_) return;
    if (paused) {
        movie_->setPaused(true);
    } else {
        movie_->stop();  // plays again from the first frame
        movie_->start();
    }
}

// deleteLater defers the deletion until this posted call has returned. After that the sink's
// pointer is null and later reports are dropped.
void CCopyDlg::OnFinished() {
    bar_->setValue(100);
    hide();
    deleteLater();
}

}  // namespace tp
