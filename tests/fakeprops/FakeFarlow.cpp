// A fake props plug-in library, built as a real shared library for the loader's tests: it answers as its
// control panel tells it and records every call there. Variants leave out the destroy function or claim
// another interface version.
#include <QColor>
#include <QImage>
#include <stdexcept>
#include <string>

#include "support/FakePropsControl.h"

using namespace tovrak;
using tovrak::test::FakePropsControl;

namespace {

// One record serves both the plug-in objects and the exported functions. It is built on the first
// call and outlives every FakeFarlow, so settings, counts and the call list carry over from one
// created object to the next until they are changed through the pointer handed out below.
FakePropsControl& Control() {
    static FakePropsControl control = [] {
        FakePropsControl c;
        // Fifteen boxes in rows of five, filled left to right: box 7 is column 2 of row 1, so it
        // lands at {340, 330}.
        for (int i = 0; i < 15; ++i) c.layout.BoxPositions[i] = {200 + 70 * (i % 5), 250 + 80 * (i / 5)};
        c.layout.BoxCentre = {480, 330};
        c.layout.SeatTargets = {{{480, 600}, {60, 330}, {480, 60}, {900, 330}}};
        c.layout.PromptPosition = {512, 180};
        c.layout.BoxTiming = {50, 4};
        c.layout.ClosedBoxPicture = QImage(48, 40, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so the fill is what gives the picture defined
        // content.
        c.layout.ClosedBoxPicture.fill(QColor(0x8b, 0x45, 0x13));
        c.layout.BoxSize = {48, 40};
        c.layout.OpenedBoxPicture = QImage(56, 48, QImage::Format_ARGB32);
        c.layout.OpenedBoxPicture.fill(QColor(0xff, 0xd7, 0x00));
        c.layout.OpenedBoxSize = {56, 48};
        return c;
    }();
    return control;
}

// Records the call first and throws afterwards, so a call told to fail still shows in the list.
// The member text is also what throwIn is compared with, so both must be spelled alike. Without
// arguments no trailing space is added.
void Called(const char* member, const std::string& args = {}) {
    FakePropsControl& c = Control();
    c.calls.push_back(args.empty() ? std::string(member) : std::string(member) + " " + args);
    if (c.throwIn == member) {
        // An int is no std::exception, so a handler for that class misses it.
        if (c.throwUnknown) throw 7;
        throw std::runtime_error(std::string("the fake plug-in fails in ") + member);
    }
}

// Widening to long makes a byte print as a number, not a character, and a bool as 1 or 0.
std::string N(long v) {
    return std::to_string(v);
}

class FakeFarlow final : public PropsPlugin {
public:
    bool Initdll(const QString& user, const QString& key, const QString& kind, QWidget* window,
                 const QString& name, PropsPlugin* self, std::int16_t scale, std::int16_t start) override {
        FakePropsControl& c = Control();
        // Stored before Called, so both can be read even when Initdll is told to throw. The
        // recorded text carries only the key's length.
        c.key = key;
        c.window = window;
        Called("Initdll", user.toStdString() + " key:" + N(key.size()) + " " + kind.toStdString() + " " +
                              name.toStdString() + (self == this ? " self " : " other ") + N(scale) + " " +
                              N(start));
        // Runs after the call is recorded and before the result goes back, so calls it causes are
        // listed after Initdll.
        if (c.duringInitdll) c.duringInitdll();
        return c.initdllResult;
    }
    // The layout is handed over even when the result is false.
    bool GetBaoInfo(PropsBoxLayout& layout) override {
        Called("GetBaoInfo");
        layout = Control().layout;
        return Control().baoInfoResult;
    }
    void Rec_MSG(ServerFrame& frame) override {
        // The text names only the frame's first byte; the whole frame goes into received, unless
        // Called throws.
        Called("Rec_MSG", N(frame[0]));
        Control().received.push_back(frame);
    }
    void FixBuffPos() override { Called("FixBuffPos"); }
    void InitExit(std::int16_t& flag) override { Called("InitExit", N(flag)); }
    void rec_state(std::int16_t kind, std::int16_t state, std::optional<std::int16_t> seat) override {
        // Without a seat the third number is left out: "rec_state 2 1" against "rec_state 2 1 3".
        Called("rec_state", N(kind) + " " + N(state) + (seat ? " " + N(*seat) : std::string()));
    }
    std::int16_t CheckSendBuff() override {
        Called("CheckSendBuff");
        return static_cast<std::int16_t>(Control().mails.size());
    }
    void GetSendBuff(QString& picture, QString& text, std::vector<std::uint8_t>& frame, std::int16_t& type,
                     std::vector<double>& rect, std::vector<std::int32_t>& style) override {
        Called("GetSendBuff");
        auto& mails = Control().mails;
        // With no mail waiting the call is still recorded, but the caller's variables keep their
        // values.
        if (mails.empty()) return;
        // Copied before the pop, which destroys the front element.
        PropsMail m = mails.front();
        mails.pop_front();
        picture = m.Picture;
        text = m.Text;
        frame = m.Frame;
        type = m.Type;
        rect = m.Rect;
        style = m.Style;
    }
    std::int16_t GetScoreInfo(std::array<QString, 4>& texts, std::array<double, 4>& bonus,
                              std::array<std::array<QString, 4>, 2>& records) override {
        Called("GetScoreInfo");
        FakePropsControl& c = Control();
        // With scoreReadyAfter at 2, two calls return 0 and leave the outputs alone; the third and
        // later ones fill them and return 1.
        if (c.scoreReadyAfter > 0) {
            --c.scoreReadyAfter;
            return 0;
        }
        texts = c.scoreTexts;
        bonus = c.scoreBonus;
        records = c.scoreRecords;
        return 1;
    }
    void InitShowNext(std::int16_t on) override { Called("InitShowNext", N(on)); }
    void SetKeyDown(std::int16_t key) override { Called("SetKeyDown", N(key)); }
    void ClearUser(std::int16_t seat) override { Called("ClearUser", N(seat)); }
    bool SetUserinfo(const QString& nickname, const QByteArray&, std::int16_t wind, std::int16_t seat,
                     std::int16_t credit, std::uint8_t sex, const QString&, const QString&) override {
        Called("SetUserinfo",
               nickname.toStdString() + " " + N(wind) + " " + N(seat) + " " + N(credit) + " " + N(sex));
        return true;
    }
    void InitShowEnd() override { Called("InitShowEnd"); }
    void Ainit(const QString& file) override { Called("Ainit", file.toStdString()); }
    void ShowGif(std::int16_t kind, bool on) override { Called("ShowGif", N(kind) + " " + N(on)); }
    void setbankstate(std::int16_t state) override { Called("setbankstate", N(state)); }
    bool ShowDNVideo(std::int16_t a, bool on, std::int16_t b) override {
        Called("ShowDNVideo", N(a) + " " + N(on) + " " + N(b));
        return true;
    }
    void UpdataMyProp(bool flag) override { Called("UpdataMyProp", N(flag)); }
};

}  // namespace

extern "C" {

// C linkage keeps the name unmangled and default visibility exports it, so it can be looked up by
// name in the built library.
__attribute__((visibility("default"))) int tovrak_props_version() {
#ifdef FAKE_PROPS_VERSION
    return FAKE_PROPS_VERSION;
#else
    return PropsPluginVersion;
#endif
}

__attribute__((visibility("default"))) PropsPlugin* tovrak_props_create() {
    ++Control().created;
    return new FakeFarlow;
}

#ifndef FAKE_PROPS_NO_DESTROY
// Writes to the list directly instead of through Called, so throwIn has no effect here.
__attribute__((visibility("default"))) void tovrak_props_destroy(PropsPlugin* p) {
    ++Control().destroyed;
    Control().calls.push_back("destroy");
    delete p;
}
#endif

// The pointer leads to this library's own static, so it is good only while the library stays
// loaded.
__attribute__((visibility("default"))) FakePropsControl* tovrak_fake_props_control() {
    return &Control();
}
}
