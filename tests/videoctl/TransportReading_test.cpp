// The transport control's reading of its socket under a host whose handlers run nested event loops (a
// dialog, the library's own modal box): a burst of datagrams is read in parts, and whatever a handler ran,
// every datagram is handled once, in order, none while another's handler is still running, and the socket
// is read again afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include "Transport.h"

namespace pellox::test {
namespace {

namespace dg = datagrams;

// Runs a nested event loop for a number of passes, as a dialog's loop would while it is up: each pass
// handles what is posted and what the sockets raise.
void RunNestedLoop(int passes) {
    QEventLoop loop;
    std::function<void()> pass = [&] {
        if (--passes <= 0)
            loop.quit();
        else
            QTimer::singleShot(0, &loop, pass);
    };
    QTimer::singleShot(0, &loop, pass);
    loop.exec();
}

// Answers every modal message box a few loop passes after it shows, noting its text.
class ModalBoxAnswerer : public QObject {
public:
    ModalBoxAnswerer() { qApp->installEventFilter(this); }
    ~ModalBoxAnswerer() override { qApp->removeEventFilter(this); }
    std::vector<QString> texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() == QEvent::Show && box && box->isModal()) {
            texts.push_back(box->text());
            QTimer::singleShot(0, box, [box] {
                RunNestedLoop(4);
                box->accept();
            });
        }
        return false;
    }
};

class TransportReading : public TransportTest {
protected:
    static QByteArray Frame(int seq) {
        return dg::FrameFragment(static_cast<std::uint16_t>(seq), 1, 1, "bob", QByteArray::number(seq));
    }
    static std::vector<QByteArray> Numbers(int from, int to) {
        std::vector<QByteArray> numbers;
        for (int n = from; n <= to; ++n) numbers.push_back(QByteArray::number(n));
        return numbers;
    }

    // Counts the frames that arrive while a handler of an earlier datagram has not returned: one running
    // a nested loop here, or the box up.
    void WatchNesting(Host& a) {
        QObject::connect(a.socket, &P2PSocket::DataArrival, &context_, [this] {
            nestedArrivals += depth_ > 0 || QApplication::activeModalWidget() != nullptr;
        });
    }
    // Connected after the recording, so the frame is recorded before the nested loop runs.
    void NestedLoopAt(Host& a, std::size_t frame) {
        QObject::connect(a.socket, &P2PSocket::DataArrival, &context_, [this, &a, frame] {
            if (a.frames.size() != frame) return;
            ++depth_;
            RunNestedLoop(6);
            --depth_;
        });
    }

    int nestedArrivals = 0;
    // Lives as long as the fixture's controls, which the library's box takes at their creation.
    BoxMessageSink modalBoxes;

private:
    QObject context_;
    int depth_ = 0;
};

// Nested at the last datagram of the first read and of a later one, and in the middle of a later read.
class TransportNestedLoop : public TransportReading, public ::testing::WithParamInterface<int> {};

TEST_P(TransportNestedLoop, EveryDatagramIsHandledOnceInOrderAndTheSocketIsReadAfter) {
    RawPeer bob;
    Host& a = WithRawPeer(bob);
    WatchNesting(a);
    NestedLoopAt(a, static_cast<std::size_t>(GetParam()));

    // All of them wait at the socket before the control reads the first.
    constexpr int Flood = 100;
    for (int seq = 1; seq <= Flood; ++seq) bob.Send(*a, Frame(seq));
    ASSERT_TRUE(PumpUntil([&] { return a.frames.size() == Flood; })) << a.frames.size() << " handled";

    // One sent when the control has nothing left to read.
    bob.Send(*a, Frame(Flood + 1));
    ASSERT_TRUE(PumpUntil([&] { return a.frames.size() == Flood + 1; })) << a.frames.size() << " handled";
    EXPECT_EQ(a.frames, Numbers(1, Flood + 1));
    EXPECT_EQ(nestedArrivals, 0);
}

INSTANTIATE_TEST_SUITE_P(AtFrame, TransportNestedLoop, ::testing::Values(32, 40, 64),
                         [](const ::testing::TestParamInfo<int>& at) { return std::to_string(at.param); });

TEST_F(TransportReading, TheLibrarysOwnBoxAsTheLastDatagramOfARead) {
    ModalBoxAnswerer answerer;
    SeamsScope modal{{nullptr, &modalBoxes}};
    RawPeer bob;
    Host& a = LoggedIn(QStringLiteral("alice"));
    // bob in slot 1, carol in slot 3, above the count.
    a->SetUserCount(2);
    FromServer(a, dg::CallInfo(bob.Reported("bob")));
    FromServer(a, dg::IncomingCall("dave@127.0.0.1:4000"));
    FromServer(a, dg::IncomingCall("carol@127.0.0.1:4001"));
    ASSERT_TRUE(PumpUntil([&] { return a->state(3) == 1 && bob.CountOf(dg::cmd::Hello) == 1; }));
    ASSERT_EQ(a->UserID(1), QStringLiteral("bob"));
    WatchNesting(a);

    // The server's notice that carol quit comes 32nd; loopback keeps the order of the sends.
    for (int seq = 1; seq <= 31; ++seq) bob.Send(*a, Frame(seq));
    FromServer(a, dg::PeerQuit("carol"));
    for (int seq = 32; seq <= 50; ++seq) bob.Send(*a, Frame(seq));
    ASSERT_TRUE(PumpUntil([&] { return a.frames.size() == 50; })) << a.frames.size() << " handled";
    EXPECT_EQ(answerer.texts, std::vector<QString>{QStringLiteral("用户索引3异常!!!")});

    bob.Send(*a, Frame(51));
    ASSERT_TRUE(PumpUntil([&] { return a.frames.size() == 51; })) << a.frames.size() << " handled";
    EXPECT_EQ(a.frames, Numbers(1, 51));
    EXPECT_EQ(nestedArrivals, 0);
    EXPECT_EQ(a->state(3), 1);
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace pellox::test
