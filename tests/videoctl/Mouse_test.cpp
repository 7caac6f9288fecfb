// Mouse events of Tembo and Sorvel: buttons and shift keys as bits, positions in twips, and never Click or
// DblClick.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <string>
#include <vector>

#include "tembo/Sorvel.h"
#include "tembo/Tembo.h"

namespace pellox {
namespace {

// Turns a control's mouse signals into lines such as "down 1 1 150 105": name, button, shift keys,
// x, y. Click and DblClick are logged too, so comparing all lines exactly also proves that neither
// was raised.
template <class Control>
struct MouseLog {
    MouseLog() {
        // Builds one handler per signal. Only the pointer to the name is kept, which is enough for
        // string literals. Casting to int cuts off the fraction of a position.
        auto record = [this](const char* name) {
            return [this, name](std::int16_t button, std::int16_t shift, float x, float y) {
                lines.push_back(std::string(name) + " " + std::to_string(button) + " " +
                                std::to_string(shift) + " " + std::to_string(static_cast<int>(x)) + " " +
                                std::to_string(static_cast<int>(y)));
            };
        };
        QObject::connect(&control, &Control::MouseDown, record("down"));
        QObject::connect(&control, &Control::MouseMove, record("move"));
        QObject::connect(&control, &Control::MouseUp, record("up"));
        QObject::connect(&control, &Control::Click, [this] { lines.push_back("Click"); });
        QObject::connect(&control, &Control::DblClick, [this] { lines.push_back("DblClick"); });
        control.show();
    }
    // Emptying the log on each call lets every check see only the events since the last one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    Control control;
    std::vector<std::string> lines;
};

// Positions are 15 twips to the pixel, so the point (10, 7) is expected as 150 105.
template <class Control>
void ReportsClicksInTwips() {
    MouseLog<Control> log;
    using Lines = std::vector<std::string>;

    QTest::mouseClick(&log.control, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 7));
    EXPECT_EQ(log.Take(), (Lines{"down 1 1 150 105", "up 1 1 150 105"}));
    // Shift counts 1, Control 2 and Alt 4, so Control with Alt gives 6. The buttons are 1 for
    // left, 2 for right and 4 for middle.
    QTest::mouseClick(&log.control, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, QPoint(3, 4));
    EXPECT_EQ(log.Take(), (Lines{"down 2 6 45 60", "up 2 6 45 60"}));
    QTest::mouseClick(&log.control, Qt::MiddleButton, Qt::NoModifier, QPoint(0, 119));
    EXPECT_EQ(log.Take(), (Lines{"down 4 0 0 1785", "up 4 0 0 1785"}));

    // A double click as Qt delivers it: press, release, double-click, release.
    const QPoint at(20, 20);
    QTest::mousePress(&log.control, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&log.control, Qt::LeftButton, Qt::NoModifier, at);
    // The second press reaches the control as a different event type, and it must still be logged
    // as a plain "down".
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), log.control.mapToGlobal(QPointF(at)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&log.control, &second);
    QTest::mouseRelease(&log.control, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(log.Take(),
              (Lines{"down 1 0 300 300", "up 1 0 300 300", "down 1 0 300 300", "up 1 0 300 300"}));

    // A move reports the buttons held.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 6), log.control.mapToGlobal(QPointF(5, 6)), Qt::NoButton,
                     Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    // A move event names no button of its own, so the first 3 comes from the held buttons, left 1
    // plus right 2. The second is Shift 1 plus Control 2.
    QApplication::sendEvent(&log.control, &move);
    // Half a pixel shows that the fraction survives the conversion: 1.5 * 15 is 22.5, logged as
    // 22, where a whole pixel would give 15 or 30.
    QMouseEvent hover(QEvent::MouseMove, QPointF(1.5, 2), log.control.mapToGlobal(QPointF(1.5, 2)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&log.control, &hover);
    EXPECT_EQ(log.Take(), (Lines{"move 3 3 75 90", "move 0 0 22 30"}));
}

// Both controls run through the same expectations, so they must report identical lines.
TEST(Mouse, TemboReportsClicksInTwips) {
    ReportsClicksInTwips<Tembo>();
}

TEST(Mouse, SorvelReportsClicksInTwips) {
    ReportsClicksInTwips<Sorvel>();
}

}  // namespace
}  // namespace pellox
