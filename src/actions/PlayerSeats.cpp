// The players' seats: each profile finds its seat and shows its player there (avatar, labels, ready mark),
// the profiles that fill the table bring it up and reset it, and after the names they play the seat draw.
#include "actions/PlayerSeats.h"

#include <limits>
#include <optional>

#include "actions/HandStartAnimations.h"
#include "actions/NewHandReset.h"
#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/ResultWindows.h"
#include "client/WindowServices.h"
#include "platform/Runtime.h"
#include "protocol/LobbyLink.h"
#include "protocol/ProfileDecoder.h"
#include "sound/SpokenCall.h"
#include "sound/VoiceDraw.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

bool IsWindBit(std::uint8_t seat) {
    return seat == Wind::East || seat == Wind::South || seat == Wind::West || seat == Wind::North;
}

// A wealth multiplier of 2^31 or more is outside the range the server may send.
std::int32_t WealthMultiplier(const DecodedProfile& profile) {
    if (profile.Wealth > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        throw RuntimeError("wealth multiplier out of range");
    return static_cast<std::int32_t>(profile.Wealth);
}

// Registers a seat's player with the plug-in; a refusal ends props for the run. Either way the plug-in
// draws that seat's avatar from now on, so the table's own is put away.
void RegisterWithPlugin(Client& c, int seat, std::int16_t wind) {
    const PlayerInfo& p = c.link.PlayerInfo[seat];
    const bool accepted = c.props.PropsPlugin->SetUserinfo(
        p.Nickname, c.table.Seats[seat].Name, wind, static_cast<std::int16_t>(seat),
        static_cast<std::int16_t>(p.Credit != 0 ? -1 : 0), p.Sex, p.Title, p.Face);
    if (!accepted) {
        std::int16_t flag = 0;
        c.propsServices->PropsShutdown(c, flag);
        c.props.PropsState = PropsStates::Unavailable;
    }
    Sprite& avatar = c.controls.Tou[seat];
    avatar.SetVisible(false);
    avatar.SetEnabled(false);
}

// The relative seat of a profile without a wind: the left seat for the first player seen, then the first
// seat whose name label is still empty. None when every seat is taken.
std::optional<int> SeatForNewcomer(Client& c) {
    if (c.form.PlayerCount <= 0) return LeftSeat;
    for (int s = LeftSeat; s <= RightSeat; ++s)
        if (c.controls.Nid[s].Caption().isEmpty()) return s;
    return std::nullopt;
}

// The third player to arrive before any hand brings the table window up and sends the lobby down.
void BringTableUp(Client& c) {
    c.window->Restore();
    MinimizeLobbyWindow(c.lobby, c.rt);
    c.window->TakeFocus();
}

void ShowSeat(Client& c, int s, const DecodedProfile& profile, NewHandReset reset) {
    TableControls& t = c.controls;
    PlayerInfo& p = c.link.PlayerInfo[s];

    c.table.Seats[s].Name = profile.Info.Account;
    if (profile.Ready) {
        t.OK[s].SetVisible(true);
        t.OK[s].BringToFront();
    }
    // The profile replaces the seat's record; the voice sex, which it does not carry, stays.
    const std::uint8_t voiceSex = p.VoiceSex;
    p = profile.Info;
    p.VoiceSex = voiceSex;
    t.Tou[s].SetVisible(true);

    if (c.props.Running() && p.Coins > 0) {
        const std::uint8_t wind = c.table.Seats[s].Wind;
        RegisterWithPlugin(c, s, wind != 0 ? wind : Pow2(static_cast<std::int16_t>(s)));
    }

    // A new table after a finished hand: everybody else is ready again.
    if (c.form.GameStarted > 0 && t.OK[1].Visible() && t.OK[2].Visible() && t.OK[3].Visible()) {
        LoadGifResource(*c.pictureSource, c.pictures.ButtonImageIds(StartButtonReadyPicture),
                        t.AnNiu[CommandButton::Start]);
        reset(c);
    }

    PaintSeat(c, s);
}

// The own profile again, once the own wind is known: the seat stays as it is shown; the plug-in hears of it
// again and the wealth factor follows the profile.
void RefreshOwnSeat(Client& c, const DecodedProfile& profile) {
    TableControls& t = c.controls;
    if (c.props.Running() && c.link.PlayerInfo[OwnSeat].Coins > 0)
        RegisterWithPlugin(c, OwnSeat, c.table.Own().Wind);
    c.table.WealthDoubling = WealthMultiplier(profile);
    if (c.table.WealthDoubling != 0) {
        c.table.WealthBySeat[OwnSeat] = c.table.WealthDoubling;
        t.lbwealth.SetCaption(QString::number(MinPositiveWealth(c.table)));
        t.lbwealth.SetVisible(true);
        t.Imgwealth.SetVisible(true);
    } else {
        t.lbwealth.SetVisible(false);
        t.Imgwealth.SetVisible(false);
    }
}

// The table's rules as the profile gives them: the dice doubling, and the wealth doubling with its factor.
void ShowRules(Client& c, const DecodedProfile& profile, std::optional<int> seat) {
    TableControls& t = c.controls;
    c.table.WealthDoubling = WealthMultiplier(profile);
    t.lbfont[0].SetVisible(profile.DiceRule);
    if (c.table.WealthDoubling != 0) {
        t.lbfont[1].SetVisible(true);
        t.lbfont[2].SetVisible(true);
        if (seat) c.table.WealthBySeat[*seat] = c.table.WealthDoubling;
        ShowWealthFactor(c);
    } else {
        t.Imgwealth.SetVisible(false);
        t.lbwealth.SetVisible(false);
    }
}

}  // namespace

int AvatarNumber(const QString& face) {
    auto digit = [](QChar ch) {
        return ch >= QLatin1Char('0') && ch <= QLatin1Char('9') ? ch.unicode() - '0' : -1;
    };
    int n = -1;
    if (face.size() == 2 && digit(face[1]) >= 0) n = digit(face[1]) - 1;
    if (face.size() == 3 && digit(face[1]) >= 0 && digit(face[2]) >= 0)
        n = digit(face[1]) * 10 + digit(face[2]) - 1;
    if (n < 0) return 0;
    if (n > 9) n = 0;
    if (face[0] == QLatin1Char('w')) n += 10;
    return n;
}

int PaintSeat(Client& c, int seat) {
    TableControls& t = c.controls;
    const PlayerInfo& p = c.link.PlayerInfo[static_cast<std::size_t>(seat)];
    const int n = AvatarNumber(p.Face);
    const int avatarId = c.pictures.AvatarImageIds(n);
    c.resultWindows->SetScoreAvatarTag(seat, QString::number(n));
    LoadGifResource(*c.pictureSource, avatarId, t.Tou[seat]);
    t.Nid[seat].SetCaption(QStringLiteral("[") + p.Title + QStringLiteral("] ") + p.Nickname);
    ShowCoins(c, seat);
    t.Level[seat].SetCaption(p.LevelTitle);
    c.resultWindows->SetHeroPlayer(seat, p.Nickname, avatarId);
    c.results.SeatAvatars[static_cast<std::size_t>(seat)] = {p.Nickname, QString::number(n)};
    return avatarId;
}

void ShowCoins(Client& c, int seat) {
    const double coins = c.link.PlayerInfo[static_cast<std::size_t>(seat)].Coins;
    c.controls.Cash[seat].SetCaption(QString::number(coins, 'f', 0) + QStringLiteral("金币"));
}

void ShowWealthFactor(Client& c) {
    ShowWealthLabel(c, MinPositiveWealth(c.table));
}

void ShowWealthLabel(Client& c, std::int32_t factor) {
    TableControls& t = c.controls;
    const float sx = c.table.ScaleX, sy = c.table.ScaleY;
    t.lbwealth.SetCaption(QString::number(factor));
    if (factor >= 100) {
        t.lbwealth.SetFontSize(13);
        t.lbwealth.Move(954 * sx + (sx < 1 ? 10 : 0), 179 * sy);
    } else {
        t.lbwealth.SetFontSize(18);
        t.lbwealth.Move(958 * sx + (sx < 1 ? 8 : 0), 176 * sy);
    }
    t.Imgwealth.SetVisible(true);
    t.lbwealth.SetVisible(true);
}

void AssignRegionalVoices(Client& c) {
    SoundState& s = c.sound;
    s.UsedVoiceMale.fill(false);
    s.UsedVoiceFemale.fill(false);
    for (int k = 0; k < 4; ++k) {
        PlayerInfo& p = c.link.PlayerInfo[k];
        const char* variant = nullptr;
        if (p.Sex == 0) variant = RegionalFemaleVariants[DrawVoice(c.rt.random, s.UsedVoiceFemale, 6)];
        if (p.Sex == 1) variant = RegionalMaleVariants[DrawVoice(c.rt.random, s.UsedVoiceMale, 5)];
        if (variant) {
            p.DialectCode = QString::fromLatin1(RegionalDialect);
            p.VoiceVariant = QString::fromLatin1(variant);
        }
        s.SeatVoiceVariant[k] = p.VoiceVariant;
        p.VoiceSex = p.Sex == 0 ? 2 : 3;
    }
}

void OpenProfile(Client& c, const DecodedProfile& profile) {
    if (profile.PropsAllowed && c.props.PropsEnabledArg == 1) {
        if (c.props.PropsState == PropsStates::NotRunning) c.propsServices->InitProps(c);
    } else {
        c.props.PropsState = PropsStates::Unavailable;
    }
    c.form.TableClosed = 0;
}

void SeatProfile(Client& c, const DecodedProfile& profile, NewHandReset reset) {
    TableControls& t = c.controls;
    WindowState& form = c.form;

    if (c.timers.TimerShuffle->Enabled() || t.LblShuffle.Visible() || c.scheduler.ShuffleArmed) {
        c.timers.TimerShuffle->SetEnabled(false);
        t.LblShuffle.SetVisible(false);
        t.ImgShuffle.SetVisible(false);
        c.scheduler.ShuffleArmed = 0;
        c.scheduler.ShuffleShown = 0;
    }
    t.WebBrowser2.SetVisible(false);

    if (form.SeatDrawPending) ++c.table.NameCount;

    const std::uint8_t wind = profile.Seat;
    const std::uint8_t ownWind = c.table.Own().Wind;
    // The seat the profile is shown at; none for the own profile again and for a profile that has no seat
    // of its own (a seat byte that is no wind, or a newcomer at a full table), which must not take over
    // the own seat.
    std::optional<int> seat;
    bool ownAgain = false;
    if (wind == OwnProfileWithoutWind) {
        seat = OwnSeat;
        form.ButtonFlags[CommandButton::Start] = 0;
    } else if (IsWindBit(wind)) {
        if (c.props.Running())
            for (std::int16_t k = LeftSeat; k <= RightSeat; ++k)
                c.props.PropsPlugin->rec_state(PropsStateKind::SeatPresent, -1, k);
        if (wind == ownWind)
            ownAgain = true;
        else
            seat = c.table.SeatOfWind(wind);
    } else if (wind == Wind::None) {
        seat = SeatForNewcomer(c);
        ++form.PlayerCount;
        if (form.PlayerCount == 3 && form.GameStarted == 0) BringTableUp(c);
    }

    if (ownAgain) {
        RefreshOwnSeat(c, profile);
    } else {
        if (seat) ShowSeat(c, *seat, profile, reset);
        if (form.PlayerCount == 3 && !form.NewHandResetDone) {
            reset(c);
            ListBox& line = c.window->Sysmsg(0);
            line.Clear();
            line.AddItem(QStringLiteral("游戏将在15秒内开始"));
        }
        ShowRules(c, profile, seat);
    }

    // The fourth profile after the four names: every seat has its wind.
    if (form.SeatDrawPending && c.table.NameCount == 4) {
        form.SeatDrawPending = 0;
        c.table.NameCount = 5;
        AnimateSeatDraw(c, BitIndex(c.table.Own().Wind));
        ShowCompass(c);
        form.ButtonFlags[CommandButton::HandResult] = 0;
        form.ButtonFlags[CommandButton::AllResults] = 0;
        AssignRegionalVoices(c);
    }

    // Without props the table draws every avatar itself.
    if (c.props.PropsState == PropsStates::Unavailable)
        for (int s = 0; s < 4; ++s) t.Tou[s].SetVisible(true);
}

void ReceivePlayerProfile(Client& c, const DecodedProfile& profile) {
    OpenProfile(c, profile);
    SeatProfile(c, profile, ResetForNewHand);
}

}  // namespace tovrak
