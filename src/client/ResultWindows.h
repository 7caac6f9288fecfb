// The two result windows as the client writes to them: Score (the sheet of one hand) and Hero (the table's
// history). The plain form keeps what it is given.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "platform/ListBox.h"

namespace tovrak {

// Score.State: the detail lists of seats 0-3, then their final lists.
inline constexpr int ScoreLists = 8;
inline constexpr int ScoreDetailLists = 4;
// Text colours, &HBBGGRR.
inline constexpr std::int32_t ColourBlack = 0;
inline constexpr std::int32_t ColourRed = 0xFF;
inline constexpr std::int32_t ColourGreen = 0xFF00;
inline constexpr std::int32_t ColourBlue = 0xFF0000;

class ResultWindows {
public:
    virtual ~ResultWindows() = default;

    // Score.Tou(seat).Tag: the seat's avatar number as text, which the sheet shows later.
    virtual void SetScoreAvatarTag(int seat, const QString& tag) = 0;
    virtual QString ScoreAvatarTag(int seat) const = 0;
    // Score.Tou(seat): the avatar picture by resource id, 0 for none.
    virtual void SetScoreAvatar(int seat, int pictureId) = 0;
    // Score.ID(seat): the seat's name and its colour.
    virtual void SetScoreName(int seat, const QString& name) = 0;
    virtual void SetScoreNameColour(int seat, std::int32_t colour) = 0;
    // Score.State(k), k = 0 to 7.
    virtual ListBox& ScoreState(int k) = 0;
    // Shown without modality over the table window; hiding keeps everything it holds.
    virtual void ShowScore() = 0;
    virtual void HideScore() = 0;
    virtual bool ScoreVisible() const = 0;

    // Hero.ID(seat) and Hero.Tou(seat): the seat's nickname and avatar picture.
    virtual void SetHeroPlayer(int seat, const QString& nickname, int avatarPictureId) = 0;
    // Hero.Num (the hand numbers) and Hero.Grade(seat) (the seat's hand scores), one row per hand.
    virtual ListBox& HeroNum() = 0;
    virtual ListBox& HeroGrade(int seat) = 0;
    // Hero.sumScore(seat): the seat's running total.
    virtual void SetHeroTotal(int seat, const QString& text) = 0;
    virtual void ShowHero() = 0;
    virtual void HideHero() = 0;
    virtual bool HeroVisible() const = 0;
    // Leaving the table: both windows lose their avatars, names, lists and totals (Score's names back to
    // green) and are hidden.
    virtual void ClearForLeave() = 0;
    // Score.ID(seat) and Score.Tou(seat): the seat's nickname and avatar picture, as the watched table sets
    // them up.
    virtual void SetScorePlayer(int seat, const QString& nickname, int avatarPictureId) = 0;
    // Hero.Tou(seat) is made visible.
    virtual void ShowHeroAvatar(int seat) = 0;
};

class PlainResultWindows final : public ResultWindows {
public:
    void SetScoreAvatarTag(int seat, const QString& tag) override { scoreAvatarTags.at(seat) = tag; }
    QString ScoreAvatarTag(int seat) const override { return scoreAvatarTags.at(seat); }
    void SetScoreAvatar(int seat, int pictureId) override { scoreAvatars.at(seat) = pictureId; }
    void SetScoreName(int seat, const QString& name) override { scoreNames.at(seat) = name; }
    void SetScoreNameColour(int seat, std::int32_t colour) override { scoreNameColours.at(seat) = colour; }
    ListBox& ScoreState(int k) override { return scoreState.at(k); }
    void ShowScore() override {
        scoreVisible = true;
        ++scoreShows;
    }
    void HideScore() override { scoreVisible = false; }
    bool ScoreVisible() const override { return scoreVisible; }

    void SetHeroPlayer(int seat, const QString& nickname, int avatarPictureId) override {
        heroNames.at(seat) = nickname;
        heroAvatars.at(seat) = avatarPictureId;
    }
    ListBox& HeroNum() override { return heroNum; }
    ListBox& HeroGrade(int seat) override { return heroGrade.at(seat); }
    void SetHeroTotal(int seat, const QString& text) override { heroTotals.at(seat) = text; }
    void ShowHero() override { heroVisible = true; }
    void HideHero() override { heroVisible = false; }
    bool HeroVisible() const override { return heroVisible; }
    void ClearForLeave() override {
        scoreAvatarTags = {};
        heroNames = {};
        heroAvatars = {};
        ++clearedForLeave;
    }
    void SetScorePlayer(int seat, const QString& nickname, int avatarPictureId) override {
        scoreNames.at(seat) = nickname;
        scoreAvatars.at(seat) = avatarPictureId;
    }
    void ShowHeroAvatar(int seat) override { heroAvatarShown.at(seat) = true; }

    std::array<QString, 4> scoreAvatarTags;
    std::array<int, 4> scoreAvatars{};
    std::array<QString, 4> scoreNames;
    std::array<std::int32_t, 4> scoreNameColours{};
    std::array<PlainListBox, ScoreLists> scoreState;
    bool scoreVisible = false;
    int scoreShows = 0;

    std::array<QString, 4> heroNames;
    std::array<int, 4> heroAvatars{};
    PlainListBox heroNum;
    std::array<PlainListBox, 4> heroGrade;
    std::array<QString, 4> heroTotals;
    bool heroVisible = false;
    int clearedForLeave = 0;
    std::array<bool, 4> heroAvatarShown{};
};

}  // namespace tovrak
