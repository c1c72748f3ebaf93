#include "tools/ui/PanelComparison.h"

#include <QApplication>
#include <QKeyEvent>
#include <set>
#include <vector>

#include "app/AppCore.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "res/ids.h"
#include "tools/ui/CCompareDlg.h"

namespace tp {
namespace {

// The user's input to the window; painting and the window manager's requests still come through.
bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::InputMethod: return true;
        default: return false;
    }
}

std::vector<FileInfo> CopyRows(const ItemList& items, std::vector<const FileInfo*>& rows) {
    std::vector<FileInfo> copy;
    copy.reserve(items.Items().size());
    rows.reserve(items.Items().size());
    for (const auto& item : items.Items()) {
        copy.push_back(*item);
        rows.push_back(item.get());
    }
    return copy;
}

bool SameRows(const ItemList& items, const std::vector<const FileInfo*>& rows) {
    if (items.Items().size() != rows.size()) return false;
    for (size_t row = 0; row < rows.size(); ++row)
        if (items.Items()[row].get() != rows[row]) return false;
    return true;
}

}  // namespace

// The items each panel showed when they were copied, in their rows.
struct PanelComparison::Rows {
    std::vector<const FileInfo*> active;
    std::vector<const FileInfo*> other;
};

void PanelComparison::Run(CPanel& active, CPanel& other) {
    CCompareDlg dialog(active.window());
    if (dialog.exec() == kIdOk) Start(active, other, dialog.Choice());
}

void PanelComparison::Start(CPanel& active, CPanel& other, const CompareChoice& choice) {
    auto* self = new PanelComparison(active, other);
    std::vector<FileInfo> activeItems = CopyRows(active.List()->Items(), self->rows_->active);
    std::vector<FileInfo> otherItems = CopyRows(other.List()->Items(), self->rows_->other);
    AppCore& app = TheApp();
    self->worker_ = app.Workers().Start([self, &app, choice, activeItems = std::move(activeItems),
                                         otherItems = std::move(otherItems)](WorkerContext& context) {
        std::set<std::string> reported;
        const ContentEquals equals = [&](const std::string& a, const std::string& b) {
            return app.CompareFileContents(a, b, &context, &reported);
        };
        std::optional<CompareMarks> marks =
            ComparePanels(activeItems, otherItems, choice, equals, context.stop);
        // A comparison that ended meanwhile closed the link: then the task never runs and `self` is not
        // touched.
        if (marks) context.link->Post([self, marks = std::move(*marks)] { self->Finish(marks); });
    });
    if (!self->worker_) self->End();  // the program is ending
}

PanelComparison::PanelComparison(CPanel& active, CPanel& other)
    : QObject(active.window()),
      active_(&active),
      other_(&other),
      window_(active.window()),
      rows_(std::make_unique<Rows>()) {
    active.HoldRows(true);
    other.HoldRows(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
    inputHeld_ = true;
    TheApp().SetStatusText(TheApp().Strings().Get(ids::kStrComparing));
    // A panel that goes (the window closes) ends the comparison; the other one is let go. What is left of
    // the going panel is no CPanel any more: its pointer is cleared unread.
    connect(&active, &QObject::destroyed, this, [this] {
        active_ = nullptr;
        Stop();
    });
    connect(&other, &QObject::destroyed, this, [this] {
        other_ = nullptr;
        Stop();
    });
}

PanelComparison::~PanelComparison() {
    worker_.Stop();
    ReleaseInput();
}

void PanelComparison::Stop() {
    if (!ended_) End();
}

void PanelComparison::Finish(const CompareMarks& marks) {
    // The panels held their rows, so the marks fit them; should a row have changed all the same, marks
    // for other rows must not select anything.
    if (active_ && other_ && SameRows(active_->List()->Items(), rows_->active) &&
        SameRows(other_->List()->Items(), rows_->other)) {
        active_->ApplySelectionMarks(marks.active);
        other_->ApplySelectionMarks(marks.other);
    }
    End();
}

void PanelComparison::End() {
    ended_ = true;
    worker_.Stop();
    ReleaseInput();
    for (CPanel* panel : {active_, other_})
        if (panel) panel->HoldRows(false);
    TheApp().SetStatusText(ids::kStrIdlePrompt);
    deleteLater();
}

void PanelComparison::ReleaseInput() {
    if (!inputHeld_) return;
    inputHeld_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool PanelComparison::InWindow(QObject* object) const {
    for (QObject* o = object; o; o = o->parent())
        if (o->isWidgetType()) return window_ && static_cast<QWidget*>(o)->window() == window_;
    return false;
}

bool PanelComparison::eventFilter(QObject* watched, QEvent* event) {
    if (!IsInput(event->type()) || !InWindow(watched)) return false;
    // An accepted override keeps every shortcut from firing: the key arrives as a key press, and only Esc
    // does anything.
    if (event->type() == QEvent::ShortcutOverride) event->accept();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) Stop();
    return true;
}

}  // namespace tp
