// What the table window paints while it waits with the chat box in focus: each blink of the caret repaints
// the caret's own rectangle of the box, and nothing of the table under it; a click that takes the focus to
// the table repaints the box and nothing of the table either.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>
#include <QTimerEvent>
#include <map>
#include <memory>

#include "platform/SpriteSurface.h"
#include "support/TestClient.h"
#include "table/TableLayout.h"
#include "window/MainForm.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

// Every paint event a widget of the window gets, with the area it asks for.
class PaintLog final : public QObject {
public:
    void Watch(QWidget& w) { w.installEventFilter(this); }
    std::map<const QObject*, std::vector<QRegion>> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) paints[watched].push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
    }
};

// The line edit's own caret clock: the one timer its line control runs while the box has the focus.
struct CaretClock {
    QObject* control = nullptr;
    int timerId = 0;
};

CaretClock FindCaretClock(QLineEdit& edit) {
    for (QObject* child : edit.children()) {
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(child);
        if (!timers.isEmpty()) return {child, timers.first().timerId};
    }
    return {};
}

// The table window laid out as start-up leaves it, shown and active, with the chat box in focus as at a
// table that waits for its players.
struct WaitingTable {
    WaitingTable() {
        form = std::make_unique<MainForm>(tc.c);
        FitToScreen(tc.c, *form, 1024, 768);
        StartLayout(tc.c);
        LayoutTable2(tc.c.View());
        form->show();
        QApplication::setActiveWindow(form.get());
        form->FocusChat();
        Settle();
    }

    // Whatever was waiting to be painted is painted.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    test::TestClient tc;
    std::unique_ptr<MainForm> form;
};

TEST(ChatBoxPaint, ACaretBlinkRepaintsTheCaretAloneAndNothingOfTheTableUnderIt) {
    WaitingTable t;
    QLineEdit& chat = t.form->ChatBox();
    ASSERT_TRUE(chat.hasFocus());
    const CaretClock caret = FindCaretClock(chat);
    ASSERT_NE(caret.control, nullptr) << "the caret does not blink";

    PaintLog log;
    log.Watch(*t.form);
    for (QWidget* w : t.form->findChildren<QWidget*>()) log.Watch(*w);

    constexpr int Blinks = 20;
    for (int i = 0; i < Blinks; ++i) {
        QTimerEvent blink(caret.timerId);
        QCoreApplication::sendEvent(caret.control, &blink);
        WaitingTable::Settle();
    }

    const QRect caretRect = chat.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    ASSERT_FALSE(caretRect.isEmpty());
    const std::vector<QRegion>& boxPaints = log.paints[&chat];
    EXPECT_EQ(boxPaints.size(), std::size_t{Blinks});
    for (const QRegion& area : boxPaints) {
        // The caret's rectangle, give or take the pixel the box adds round it.
        EXPECT_TRUE(caretRect.adjusted(-2, -2, 2, 2).contains(area.boundingRect()))
            << "painted " << area.boundingRect().x() << "," << area.boundingRect().y() << " "
            << area.boundingRect().width() << "x" << area.boundingRect().height();
    }
    for (const auto& [widget, areas] : log.paints) {
        if (widget == &chat) continue;
        EXPECT_TRUE(areas.empty()) << widget->metaObject()->className() << " "
                                   << widget->objectName().toStdString() << " painted " << areas.size()
                                   << " times";
    }
}

TEST(ChatBoxPaint, AClickThatTakesTheFocusToTheTableRepaintsNothingOfTheTable) {
    WaitingTable t;
    QLineEdit& chat = t.form->ChatBox();
    SpriteSurface& table = t.form->Pic1Surface();
    ASSERT_TRUE(chat.hasFocus());
    PaintLog log;
    log.Watch(table);

    // A bare place on the table, clicked through the window as the window system hands the click over.
    const QPoint bare(300, 300);
    ASSERT_EQ(t.tc.c.controls.Pic1.HitTest(bare), nullptr);
    QTest::mouseClick(t.form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      table.mapTo(t.form.get(), bare));
    WaitingTable::Settle();
    ASSERT_TRUE(table.hasFocus());
    // The box under the table's own paint is opaque: losing the caret it repaints itself alone.
    EXPECT_TRUE(log.paints[&table].empty()) << "painted " << log.paints[&table].size() << " times";
}

}  // namespace
}  // namespace tovrak
