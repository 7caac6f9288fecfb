// A recording stand-in for the props plug-in: keeps every frame handed to it, counts the other calls, and
// hands out the commands and score data a test gives it.
#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "plugin/PropsPlugin.h"

namespace tovrak::test {

// Stores the arguments of calls or counts them, and gives back answers the test has set
// beforehand. What the client sends to the plug-in piles up in vectors; what the plug-in sends
// back starts in the mailbox, which CheckSendBuff counts and GetSendBuff empties one entry at a
// time. The result fields choose the answers for start-up, box layout, score data and user
// registration, and hooks let a test act in the middle of a call. The records are not cleared
// here, so a test of a later phase has to clear them or compare with earlier counts.
class RecordingPropsPlugin final : public PropsPlugin {
public:
    bool Initdll(const QString& user, const QString& key, const QString& kind, QWidget*, const QString& name,
                 PropsPlugin* self, std::int16_t scale, std::int16_t start) override {
        // The self pointer is kept as a yes or no: true when the caller passed this very object.
        // The widget is not recorded.
        initdll.push_back({user, key, kind, name, self == this, scale, start});
        return initdllResult;
    }
    bool GetBaoInfo(PropsBoxLayout& layout) override {
        ++getBaoInfo;
        // The layout is filled in even when the answer is false, which is the default, so a test
        // of the true case sets baoInfoResult too.
        layout = boxLayout;
        return baoInfoResult;
    }
    void InitShowEnd() override { ++initShowEnd; }
    void Ainit(const QString& file) override { ainit.push_back(file); }
    void ShowGif(std::int16_t kind, bool on) override { showGif.push_back({kind, on}); }
    void setbankstate(std::int16_t state) override { bankStates.push_back(state); }
    bool ShowDNVideo(std::int16_t a, bool on, std::int16_t b) override {
        showDNVideo.push_back({a, on, b});
        return true;
    }
    void UpdataMyProp(bool flag) override { updataMyProp.push_back(flag); }
    // Stores a copy, so the record keeps the frame as it was at the call even if the caller reuses
    // its buffer.
    void Rec_MSG(ServerFrame& frame) override { received.push_back(frame); }
    void FixBuffPos() override { ++fixBuffPos; }
    void InitExit(std::int16_t& flag) override {
        initExit.push_back(flag);
        // The hook gets the flag by value, so it cannot change the caller's flag.
        if (onInitExit) onInitExit(flag);
    }

    void rec_state(std::int16_t kind, std::int16_t state, std::optional<std::int16_t> seat) override {
        // A call without a seat is kept as an empty optional, which does not compare equal to seat
        // 0.
        states.push_back({kind, state, seat});
    }
    std::int16_t CheckSendBuff() override {
        // Runs before the count, so mail the hook adds is in this same answer: an empty mailbox
        // and a hook that pushes one entry give 1.
        if (onCheckSendBuff) onCheckSendBuff();
        return static_cast<std::int16_t>(mailbox.size());
    }
    void GetSendBuff(QString& picture, QString& text, std::vector<std::uint8_t>& frame, std::int16_t& type,
                     std::vector<double>& rect, std::vector<std::int32_t>& style) override {
        ++getSendBuff;
        // With no mail the outputs stay as the caller had them and the hook does not run, though
        // the call has been counted.
        if (mailbox.empty()) return;
        // Must be a copy: pop_front destroys the entry, and a reference to it would dangle.
        const PropsMail m = mailbox.front();
        mailbox.pop_front();
        picture = m.Picture;
        text = m.Text;
        frame = m.Frame;
        type = m.Type;
        rect = m.Rect;
        style = m.Style;
        if (onGetSendBuff) onGetSendBuff();
    }
    std::int16_t GetScoreInfo(std::array<QString, 4>& texts, std::array<double, 4>& bonus,
                              std::array<std::array<QString, 4>, 2>& records) override {
        ++getScoreInfo;
        // Only 1 means there is data; another value goes back as it is, with all three outputs
        // untouched.
        if (scoreInfoReady != 1) return scoreInfoReady;
        texts = scoreTexts;
        bonus = scoreBonus;
        records = scoreRecords;
        return 1;
    }
    void InitShowNext(std::int16_t on) override { initShowNext.push_back(on); }
    void SetKeyDown(std::int16_t key) override { keys.push_back(key); }
    void ClearUser(std::int16_t seat) override { clearedUsers.push_back(seat); }
    bool SetUserinfo(const QString& nickname, const QByteArray& account, std::int16_t wind, std::int16_t seat,
                     std::int16_t credit, std::uint8_t sex, const QString& title,
                     const QString& face) override {
        // Recorded whatever the answer, so a refused registration is in the list too.
        userinfo.push_back({nickname, account, wind, seat, credit, sex, title, face});
        return acceptUserinfo;
    }

    struct Init {
        QString user, key, kind, name;
        bool self;
        std::int16_t scale, start;
    };
    struct Gif {
        std::int16_t kind;
        bool on;
        // Equality by member lets a test compare the whole showGif vector with an expected one.
        bool operator==(const Gif&) const = default;
    };
    struct Video {
        std::int16_t a;
        bool on;
        std::int16_t b;
        bool operator==(const Video&) const = default;
    };

    std::vector<Init> initdll;
    bool initdllResult = true;
    int getBaoInfo = 0;
    PropsBoxLayout boxLayout;
    bool baoInfoResult = false;
    int initShowEnd = 0;
    QStringList ainit;
    std::vector<Gif> showGif;
    std::vector<std::int16_t> bankStates;
    std::vector<Video> showDNVideo;
    std::vector<bool> updataMyProp;

    struct State {
        std::int16_t kind, state;
        std::optional<std::int16_t> seat;
        bool operator==(const State&) const = default;
    };
    struct Userinfo {
        QString nickname;
        QByteArray account;
        std::int16_t wind, seat, credit;
        std::uint8_t sex;
        QString title, face;
    };

    std::vector<ServerFrame> received;
    int fixBuffPos = 0;
    std::vector<std::int16_t> initExit;
    // Outlives the plug-in, which its owner may release right after the call.
    std::function<void(std::int16_t)> onInitExit;

    std::vector<State> states;
    std::deque<PropsMail> mailbox;  // what CheckSendBuff counts and GetSendBuff hands out
    int getSendBuff = 0;
    std::function<void()> onCheckSendBuff;
    std::function<void()> onGetSendBuff;
    std::int16_t scoreInfoReady = 0;  // GetScoreInfo's result
    std::array<QString, 4> scoreTexts;
    std::array<double, 4> scoreBonus{};
    std::array<std::array<QString, 4>, 2> scoreRecords;
    int getScoreInfo = 0;
    std::vector<std::int16_t> initShowNext;
    std::vector<std::int16_t> keys;
    std::vector<std::int16_t> clearedUsers;
    // Every seat registered, and what SetUserinfo answers.
    std::vector<Userinfo> userinfo;
    bool acceptUserinfo = true;
};

}  // namespace tovrak::test
