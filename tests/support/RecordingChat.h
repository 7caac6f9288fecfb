// Recording stand-ins for the chat subsystem: a word filter that logs what it saw (and can drop words),
// quick-phrase lists to fill, and speech bubbles that record how they were shown.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

#include "client/ChatServices.h"

namespace tovrak::test {

// Keeps chat state in plain fields, so a test can set what the code under test reads and look at
// what it did. The chat object owns its bubbles and finds each by a tag built from the seat
// number. Filtering logs the raw text first and only then drops words or throws, so a failed call
// still leaves its text behind. Unloading a bubble destroys it along with its recorded shows,
// while its tag stays in the unloaded list.
class RecordingSpeakBox final : public SpeakBox {
public:
    explicit RecordingSpeakBox(QString tag) : tag_(std::move(tag)) {}
    QString Tag() const override { return tag_; }
    void SetVisible(bool v) override { visible = v; }
    void showMe(int seat, const QString& text, int alpha, int fadeIn, int fadeOut, int holdMs) override {
        shown.push_back({seat, text, alpha, fadeIn, fadeOut, holdMs});
    }

    struct Show {
        int seat;
        QString text;
        int alpha, fadeIn, fadeOut, holdMs;
    };
    void SetFadeInEnabled(bool on) override { fadeIn = on; }

    bool visible = false;
    bool fadeIn = false;
    bool topMost = false;
    int alpha = 255;
    std::vector<Show> shown;

private:
    QString tag_;
};

class RecordingChat final : public ChatServices {
public:
    QString FilterChat(const QString& text) override {
        filtered.append(text);
        if (failFilter) throw std::runtime_error("filter failed");
        QString out = text;
        // Words go in list order, each from what the earlier ones left: with "ab" and "c" banned,
        // "acb" ends as "ab", because "ab" was looked for before "c" went.
        for (const QString& w : banned) out.remove(w);
        return out;
    }
    ListBox& TalkList() override { return talk; }
    bool TalkVisible() const override { return talkVisible; }
    void SetTalkVisible(bool on) override { talkVisible = on; }
    ListBox& PhraseList(int list) override { return list == 2 ? phrases2 : phrases1; }
    void CreateSpeakBox(int seat) override {
        // Every request is logged, but a seat that has a bubble keeps it: two calls for seat 1
        // give two entries here and one box.
        created.push_back(seat);
        if (!FindSpeakBox(seat))
            boxes.push_back(
                std::make_unique<RecordingSpeakBox>(QStringLiteral("speak") + QString::number(seat)));
    }
    SpeakBox* FindSpeakBox(int seat) override {
        const QString tag = QStringLiteral("speak") + QString::number(seat);
        for (auto& b : boxes)
            if (b->Tag() == tag) return b.get();
        return nullptr;
    }
    std::vector<SpeakBox*> OpenSpeakBoxes() override {
        std::vector<SpeakBox*> open;
        for (auto& b : boxes) open.push_back(b.get());
        return open;
    }
    void UnloadSpeakBox(SpeakBox& box) override {
        // The tag must be read before the erase, which destroys the bubble and leaves the
        // reference dangling.
        unloaded.push_back(box.Tag());
        std::erase_if(boxes, [&](const auto& b) { return b.get() == &box; });
    }
    void SetWindowAlpha(SpeakBox& box, int alpha) override {
        static_cast<RecordingSpeakBox&>(box).alpha = alpha;
    }
    void SetTopMost(SpeakBox& box, bool on) override { static_cast<RecordingSpeakBox&>(box).topMost = on; }

    RecordingSpeakBox* Box(int seat) { return static_cast<RecordingSpeakBox*>(FindSpeakBox(seat)); }

    QStringList banned;
    bool failFilter = false;
    QStringList filtered;
    PlainListBox talk, phrases1, phrases2;
    bool talkVisible = false;
    std::vector<int> created;
    std::vector<std::unique_ptr<RecordingSpeakBox>> boxes;
    QStringList unloaded;
};

}  // namespace tovrak::test
