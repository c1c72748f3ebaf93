// The panel's creation, layout, activation, colours and end.

#include "panels/ui/CPanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "app/AppCore.h"
#include "app/Paths.h"
#include "base/PathRules.h"
#include "options/ui/AppearanceQt.h"
#include "options/ui/CColorStatic.h"
#include "panels/ViewSettings.h"
#include "panels/ui/CPanelList.h"
#include "panels/ui/CToolBarCtrlEx.h"
#include "panels/ui/PanelFrame.h"
#include "panels/ui/PanelListModel.h"
#include "platform/Paths.h"
#include "platform/ui/TypeNames.h"
#include "res/ids.h"

namespace tp {
namespace {

constexpr int kLineHeight = 15;
constexpr int kCaptionStateMs = 250;

std::string SettingsKey(int side) { return side == 0 ? "Settings\\Left" : "Settings\\Right"; }

CColorStatic* MakeLine(QWidget* parent, int entry, QWidget* wheelTarget) {
    auto* line = new CColorStatic(parent);
    line->SetAppearance(&TheAppearances().Entry(entry));
    line->SetElideMode(Qt::ElideRight);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    line->SetWheelTarget(wheelTarget);
    line->hide();
    return line;
}

}  // namespace

CPanel::CPanel(PanelFrame* frame, int side, QWidget* parent)
    : QWidget(parent),
      frame_(frame),
      side_(side),
      list_(new CPanelList(this)),
      itemLine_(MakeLine(this, appearance::kFocusedLine, list_)),
      driveLine_(MakeLine(this, appearance::kDriveLine, list_)),
      selectionLine_(MakeLine(this, appearance::kSelectedLine, list_)),
      caption_(new CToolBarCtrlEx(this)),
      typeNames_(TheApp().Strings(), TypeNameForExtension),
      sourceContext_{TheApp().Strings(), TheApp().Workers(), typeNames_},
      freeSpace_(TheApp().Workers(), [this] { UpdateInfoLines(kViewDriveLine); }) {
    setObjectName(side == 0 ? QStringLiteral("leftPanel") : QStringLiteral("rightPanel"));
    caption_->setObjectName(QStringLiteral("captionBar"));
    list_->SetHost(this);
    setFocusProxy(list_);
    list_->installEventFilter(this);
    caption_->installEventFilter(this);

    caption_->AddButton({ids::kCmdDrive, QIcon(), {}, {}});
    caption_->AddButton({ids::kCmdPathButton, QIcon(), {}, {}});
    caption_->SetRemainderCommand(ids::kCmdPathButton);
    connect(caption_, &CToolBarCtrlEx::CommandClicked, this, [this](unsigned command) {
        if (command != ids::kCmdPathButton) RunCommand(command);
    });
    connect(caption_, &CToolBarCtrlEx::CommandDoubleClicked, this, [this](unsigned command) {
        if (command == ids::kCmdPathButton) RunCommand(ids::kCmdFolderHistory);
    });
    connect(caption_, &CToolBarCtrlEx::ContextMenuRequested, this,
            [this](unsigned, QPoint pos) { ShowPanelMenu(ids::kMenuCaptionBar, pos); });

    selectionLine_->setText(QString::fromStdString(TheApp().Strings().Get(ids::kStrNoSelection)));
    selectionLine_->setToolTip(selectionLine_->text());

    // The current item line follows the focus.
    connect(list_->Model(), &PanelListModel::FocusMoved, this,
            [this] { UpdateInfoLines(kViewCurrentItemLine); });
    connect(list_->Model(), &PanelListModel::WasReset, this,
            [this] { UpdateInfoLines(kViewCurrentItemLine); });

    stateTimer_.setInterval(kCaptionStateMs);
    connect(&stateTimer_, &QTimer::timeout, this, &CPanel::UpdateCaptionButtons);
    stateTimer_.start();

    ApplyColors();
}

CPanel::~CPanel() {
    stateTimer_.stop();
    // The list goes after this body: it must not call back into a panel that is half gone.
    list_->SetHost(nullptr);
    disconnect(list_->Model(), nullptr, this, nullptr);
    list_->EndEdit();
    StopReading();
    SettingsStore& settings = TheApp().Settings();
    const std::string key = SettingsKey(side_);
    settings.SetString(key, "Path", source_ ? source_->GetPath() : std::string());
    settings.SetString(key, "Filter", filter_);
    // The source's view is kept for the next start; the list must not keep pointing at it.
    list_->SetView(nullptr);
    if (source_) SaveView(settings, source_->View());
    source_.reset();
    list_->Items().ClearItems();
}

void CPanel::OpenStartPath() {
    const std::string key = SettingsKey(side_);
    const std::string current = CurrentFolder();
    path_ = current;
    const CMyCmdLineInfo& cmdLine = TheApp().CommandLine();
    std::string start = side_ == 0 ? cmdLine.LeftPath() : cmdLine.RightPath();
    if (!start.empty()) {
        // A relative path on the command line means one below the folder the program was started in.
        if (ClassifyPath(start) == 0 && ClassifyPath(current + start) != 0) start = current + start;
        start = WithTrailingSlash(start);
    } else {
        start = TheApp().Settings().GetString(key, "Path", current);
    }
    filter_ = TheApp().Settings().GetString(key, "Filter", "");
    if (filter_ == "*" || filter_ == "*.*") filter_.clear();

    // The main window shows before any folder is read: both panels start reading and show that they
    // do; the rows arrive as they are read.
    startingUp_ = true;
    std::unique_ptr<CFinder> made;
    if (!MakeSource(start, made)) {
        start.clear();
        MakeSource(current, made);
    }
    if (made) SetSource(std::move(made));
    if (start.empty() || !OpenPath(start, kOpenNoPrompt | kOpenParentOnFailure | kOpenOtherRoot))
        OpenPath(current, kOpenQuiet | kOpenParentOnFailure);
    startingUp_ = false;
    if (source_) source_->SetOptions(ReadOptions());
    SetCaptionActive(frame_ && frame_->IsActivePanel(this));
    UpdateInfoLines();
}

void CPanel::SetSide(int side) {
    // A folder's view belongs to the panel's side, like its path and filter: all three move together.
    if (source_ && source_->View().key == SettingsKey(side_)) source_->View().key = SettingsKey(side);
    side_ = side;
    UpdateCaption();  // the list's name for screen readers tells the side
}

CPanel* CPanel::GetOtherPanel() const { return frame_ ? frame_->OtherPanel(this) : nullptr; }

QLineEdit* CPanel::LabelEditor() const { return qobject_cast<QLineEdit*>(list_->LabelEditor()); }

void CPanel::SetActive(bool active) {
    SetCaptionActive(active);
    if (!active) return;
    if (frame_) frame_->SetCommandPrompt(path_, CaptionTitle());
    list_->setFocus();
}

void CPanel::SetCaptionActive(bool active) {
    active_ = active;
    const Appearances& ap = TheAppearances();
    caption_->SetEntry(&ap.Entry(active ? appearance::kCaption : appearance::kInactiveCaption));
    list_->SetActive(active);
    LayOut();
}

void CPanel::ApplyColors() {
    // The information lines and the inactive caption sit on the desktop's button face.
    TheAppearances().SetLineBackgrounds(ToColorRef(QApplication::palette().color(QPalette::Button)));
    for (CColorStatic* line : {itemLine_, driveLine_, selectionLine_})
        line->SetAppearance(line->GetAppearance());
    SetCaptionActive(frame_ && frame_->IsActivePanel(this));
}

void CPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && isVisible()) ApplyColors();
    QWidget::changeEvent(event);
}

bool CPanel::eventFilter(QObject* watched, QEvent* event) {
    // A click or the focus in the list or on the caption makes this the active panel.
    const bool activates = (watched == list_ && event->type() == QEvent::FocusIn) ||
                           (watched == caption_ && event->type() == QEvent::MouseButtonPress);
    if (activates && frame_ && !frame_->IsActivePanel(this)) frame_->ActivatePanel(this);
    return QWidget::eventFilter(watched, event);
}

uint32_t CPanel::ShownLines() const {
    return source_ ? source_->View().flags & source_->View().allowedLines : 0;
}

CColorStatic* CPanel::InfoLine(uint32_t bit) const {
    switch (bit) {
        case kViewDriveLine: return driveLine_;
        case kViewSelectionLine: return selectionLine_;
        case kViewCurrentItemLine: return itemLine_;
        default: return nullptr;
    }
}

void CPanel::LayOut(int width, int height) {
    if (width < 0) width = this->width();
    if (height < 0) height = this->height();
    if (width == 0) return;
    const int top = caption_->BarHeight();
    caption_->setGeometry(0, 0, width, top);
    if (!source_) return;
    int y = height;
    const uint32_t shown = ShownLines();
    for (uint32_t bit : {kViewDriveLine, kViewSelectionLine, kViewCurrentItemLine}) {
        CColorStatic* line = InfoLine(bit);
        if (!(shown & bit)) {
            line->hide();
            continue;
        }
        // Fonts here are measured by their line spacing, which can exceed the nominal height.
        const int lineHeight = std::max(kLineHeight, line->sizeHint().height());
        y -= lineHeight;
        line->setGeometry(0, y, width, lineHeight);
        line->show();
    }
    list_->setGeometry(0, top, width, std::max(0, y - top));
}

QSize CPanel::minimumSizeHint() const {
    constexpr int kRows = 3;
    const int frame = 2 * list_->frameWidth();
    const int width = list_->MinimumNameWidth() + frame + list_->verticalScrollBar()->sizeHint().width();
    int height = caption_->BarHeight() + frame + list_->horizontalHeader()->sizeHint().height() +
                 kRows * list_->verticalHeader()->defaultSectionSize() +
                 list_->horizontalScrollBar()->sizeHint().height();
    for (uint32_t bit : {kViewDriveLine, kViewSelectionLine, kViewCurrentItemLine})
        if (ShownLines() & bit) height += std::max(kLineHeight, InfoLine(bit)->sizeHint().height());
    return {width, height};
}

void CPanel::resizeEvent(QResizeEvent*) { LayOut(); }

void CPanel::mousePressEvent(QMouseEvent* event) {
    // A click on an information line makes the panel active, as one into the list does.
    if (frame_ && !frame_->IsActivePanel(this)) frame_->ActivatePanel(this);
    QWidget::mousePressEvent(event);
}

void CPanel::contextMenuEvent(QContextMenuEvent* event) {
    // The list and the caption bar have menus of their own; the rest of the panel is the lines.
    ShowPanelMenu(ids::kMenuInfoLines, event->globalPos());
    event->accept();
}

}  // namespace tp
