/*
 * Lays out the command bar by hand: one Contents widget fills the tool bar, and each resize of it,
 * like each new prompt, calls LayOut to place the prompt and the command line inside it. The
 * prompt's width follows the measured width of the folder text, capped at about half the bar, and
 * the path is shortened to fit; the line takes what is left. Sizes given at 96 dots per inch are
 * scaled by the screen's vertical logical DPI, never below that size.
 */
#include "mainframe/ui/CCmdBar.h"

#include <QLayout>
#include <QResizeEvent>
#include <algorithm>

#include "app/SizeText.h"
#include "mainframe/ui/CCommandLine.h"
#include "options/Appearance.h"
#include "options/ui/CColorStatic.h"
#include "platform/ui/VisibleText.h"

namespace tp {
namespace {

constexpr int kBorder = 2;
constexpr int kPromptHeight = 18;

}  // namespace

// The bar's one widget: it places the prompt and the line whenever its size changes.
class CCmdBar::Contents : public QWidget {
public:
    explicit Contents(CCmdBar* bar) : QWidget(bar), bar_(bar) {
        // The fixed vertical policy keeps the contents at their hinted height inside the tool bar.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Pixels at 96 dots per inch in this screen's.
    int Scaled(int pixels) const { return pixels * std::max(logicalDpiY(), 96) / 96; }
    // Example: at 144 dpi the hint is 300 by 33; below 96 dpi nothing shrinks.
    QSize sizeHint() const override { return QSize(Scaled(200), Scaled(kHeight)); }
    QSize minimumSizeHint() const override { return QSize(Scaled(60), Scaled(kHeight)); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // LayOut runs after the base handler, so it reads the new size.
        bar_->LayOut();
    }

private:
    CCmdBar* bar_;
};

CCmdBar::CCmdBar(CommandLineHost* host, QWidget* parent)
    : QToolBar(parent),
      contents_(new Contents(this)),
      prompt_(new CColorStatic(contents_)),
      line_(new CCommandLine(host, contents_)) {
    setObjectName("commandBar");
    setAllowedAreas(Qt::BottomToolBarArea);
    setFloatable(false);
    setContentsMargins(0, 0, 0, 0);
    // Both the bar's and its layout's margins are zeroed, so the contents fill the bar.
    layout()->setContentsMargins(0, 0, 0, 0);
    prompt_->setObjectName("commandPrompt");
    prompt_->SetAppearance(&TheAppearances().Entry(appearance::kCommandLine));
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addWidget(contents_);
    // This first layout runs before the contents have their real size; the resize event lays them
    // out again.
    LayOut();
}

void CCmdBar::SetPrompt(const std::string& path) {
    promptText_ = path;
    LayOut();
}

void CCmdBar::LayOut() {
    const int width = contents_->width();
    const int height = contents_->height();
    const QFontMetrics fm(prompt_->font());
    auto measure = [&fm](std::string_view s) { return fm.horizontalAdvance(VisibleText(s)); };
    const int border = contents_->Scaled(kBorder);
    // Example: a width of 400 at 96 dpi gives 198; a prompt measuring 250 pixels is cut to 198,
    // and its path is fitted into 196.
    const int most = std::max(1, width / 2 - border);
    const int full = measure(promptText_) + border;
    const int promptWidth = std::min(full, most);
    prompt_->setText(VisibleText(FitPathToWidth(promptText_, std::max(1, promptWidth - border), measure)));
    // The prompt is 18 scaled pixels high, or the bar's height when that is lower, and is centred
    // vertically.
    const int promptHeight = std::min(height, contents_->Scaled(kPromptHeight));
    prompt_->setGeometry(border, (height - promptHeight) / 2, promptWidth, promptHeight);
    // The prompt runs from one border to border plus its width, so the line starts one more border
    // to its right.
    const int lineLeft = promptWidth + 2 * border;
    // Clamped to 0, so a bar narrower than the prompt gives the line no negative width.
    line_->setGeometry(lineLeft, 0, std::max(0, width - lineLeft), height);
}

}  // namespace tp
