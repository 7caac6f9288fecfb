// The two result windows, Score (the board of one hand) and Hero (the table's history), as far as the
// player profiles and the hu fill them in: each seat's avatar and name, and the colours of Score's names and
// detail lists. No window shows them: the plain form keeps what it was given.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tovrak {

class ResultWindows {
public:
    virtual ~ResultWindows() = default;
    // Score.Tou(seat).Tag: the seat's avatar number as text, which the sheet shows later.
    virtual void SetScoreAvatarTag(int seat, const QString& tag) = 0;
    // Hero.ID(seat) and Hero.Tou(seat): the seat's nickname and avatar picture.
    virtual void SetHeroPlayer(int seat, const QString& nickname, int avatarPictureId) = 0;
    // The text colours (&HBBGGRR) of Score.ID(seat), the seat's name, and Score.State(seat), its detail list;
    // the window is made if it was not, and not shown.
    virtual void SetScoreColours(int seat, std::uint32_t nameColour, std::uint32_t listColour) = 0;
};

class PlainResultWindows final : public ResultWindows {
public:
    void SetScoreAvatarTag(int seat, const QString& tag) override { scoreAvatarTags.at(seat) = tag; }
    void SetHeroPlayer(int seat, const QString& nickname, int avatarPictureId) override {
        heroNames.at(seat) = nickname;
        heroAvatars.at(seat) = avatarPictureId;
    }
    void SetScoreColours(int seat, std::uint32_t nameColour, std::uint32_t listColour) override {
        scoreNameColours.at(seat) = nameColour;
        scoreListColours.at(seat) = listColour;
    }

    std::array<QString, 4> scoreAvatarTags;
    std::array<QString, 4> heroNames;
    std::array<int, 4> heroAvatars{};
    std::array<std::uint32_t, 4> scoreNameColours{};
    std::array<std::uint32_t, 4> scoreListColours{};
};

}  // namespace tovrak
