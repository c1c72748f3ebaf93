/*
 * Checks the conversions between the program's colour values and Qt colours, fonts and palettes,
 * then the CColorStatic label: how it paints with an Appearance entry, falls back to the button
 * colour or the parent's background, sizes itself to its text and forwards wheel turns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QWheelEvent>

#include "options/ui/AppearanceQt.h"
#include "options/ui/CColorStatic.h"

namespace tp {
namespace {

// Scans every pixel, comparing RGB only, so alpha plays no part.
bool ImageHasColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) return true;
    return false;
}

TEST(AppearanceQt, ColoursAndFonts) {
    EXPECT_EQ(ToQColor(Rgb(10, 20, 30)), QColor(10, 20, 30));
    EXPECT_FALSE(ToQColor(kNoColor).isValid());
    // A ColorRef keeps red in the low byte: 10, 20 and 30 become 0x0A, 0x14 and 0x1E, which read
    // from high to low give 0x1E140A.
    EXPECT_EQ(ToColorRef(QColor(10, 20, 30)), 0x1E140Au);
    EXPECT_EQ(ColorOr(kNoColor, Qt::red), QColor(Qt::red));

    Appearance e;
    // A negative height gives a pixel size of its magnitude, so -13 yields 13 pixels.
    e.height = -13;
    e.weight = 700;
    e.italic = 1;
    e.underline = 1;
    QFont f = AppearanceFont(e);
    EXPECT_EQ(f.pixelSize(), 13);
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    e.weight = 0;  // "any weight"
    EXPECT_EQ(AppearanceFont(e).weight(), QFont::Normal);
    // fontconfig stands in a metric-compatible face for Arial when one is installed.
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))) {
        EXPECT_EQ(QFontInfo(AppearanceFont(Appearance{})).family(), QStringLiteral("Liberation Sans"));
    }
}

TEST(AppearanceQt, SystemColoursComeFromThePalette) {
    QPalette p;
    p.setColor(QPalette::Base, QColor(1, 2, 3));
    p.setColor(QPalette::Highlight, QColor(4, 5, 6));
    p.setColor(QPalette::ToolTipBase, QColor(7, 8, 9));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(10, 11, 12));
    // grayText comes from the disabled Text colour, not the active one.
    SystemColors s = SystemColorsFromPalette(p);
    EXPECT_EQ(s.window, Rgb(1, 2, 3));
    EXPECT_EQ(s.highlight, Rgb(4, 5, 6));
    EXPECT_EQ(s.infoBackground, Rgb(7, 8, 9));
    EXPECT_EQ(s.grayText, Rgb(10, 11, 12));
}

TEST(CColorStatic, DrawsWithItsEntry) {
    QWidget parent;
    QPalette pp = parent.palette();
    // Distinct parent colours: Window shows in the transparent case, Button in the no-colour case.
    pp.setColor(QPalette::Window, QColor(0, 200, 0));
    pp.setColor(QPalette::Button, QColor(200, 200, 0));
    parent.setPalette(pp);
    parent.setAutoFillBackground(true);
    parent.resize(300, 60);
    CColorStatic label(&parent);
    label.setText(QStringLiteral("<b>W</b>WWW"));
    Appearance e;
    e.background = Rgb(0, 0, 255);
    e.text = Rgb(255, 0, 0);
    e.shadow = Rgb(0, 255, 255);
    e.height = 20;
    // The label keeps this pointer and reads the entry when it paints, so changing e and calling
    // update repaints with the change, as done below.
    label.SetAppearance(&e);
    label.SizeToText();
    parent.show();

    // The label takes its text as plain text, so the bold tags are drawn as characters.
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    QImage image = label.grab().toImage();
    // The corner pixel lies outside the glyphs and shows the background.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_TRUE(ImageHasColour(image, QColor(255, 0, 0)));
    EXPECT_TRUE(ImageHasColour(image, QColor(0, 255, 255)));
    // The markup is text: the label is sized to all of it.
    EXPECT_GE(label.width(), QFontMetrics(label.font()).horizontalAdvance(label.text()));

    e.background = kNoColor;  // no colour: the button face
    label.update();
    EXPECT_EQ(label.grab().toImage().pixelColor(0, 0), QColor(200, 200, 0));
    label.SetTransparent(true);  // transparent: the parent's own background
    EXPECT_EQ(parent.grab(label.geometry()).toImage().pixelColor(0, 0), QColor(0, 200, 0));

    label.SizeToText(30);
    EXPECT_EQ(label.width(), 30);
}

// Counts the wheel events it gets and accepts each one.
class WheelCounter : public QWidget {
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* e) override {
        ++wheels;
        e->accept();
    }
};

TEST(CColorStatic, PassesWheelTurnsOn) {
    WheelCounter target;
    CColorStatic label;
    label.SetWheelTarget(&target);
    // A vertical turn with an angle delta of 120 at a point inside the label, sent straight to it.
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&label, &wheel);
    EXPECT_EQ(target.wheels, 1);
}

}  // namespace
}  // namespace tp
