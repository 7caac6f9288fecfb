// The windows' design pictures that no id table holds, by name and size: the contract between the
// window's design state and the picture generator, which draws each of them as ":/pictures/<name>.png".
#pragma once

#include <array>

namespace tovrak {

struct DesignPicture {
    const char* name;
    int width;
    int height;
};

namespace DesignPictures {
inline constexpr DesignPicture TableLarge{"table_1024x768", 1024, 768};    // Pic1: the felt table
inline constexpr DesignPicture TableSmall{"table_800x600", 800, 600};      // Pic2: the same for small screens
inline constexpr DesignPicture LocationStrip{"location_strip", 394, 39};   // imgLocation
inline constexpr DesignPicture ReadyMark{"ready_mark", 51, 55};            // OK
inline constexpr DesignPicture Clock{"clock", 80, 37};                     // Time_Img
inline constexpr DesignPicture DiceDoubling{"dice_doubling", 80, 29};      // imgBeishu
inline constexpr DesignPicture WealthDoubling{"wealth_doubling", 80, 29};  // Imgwealth
inline constexpr DesignPicture Bird{"bird", 82, 80};                       // Bird
inline constexpr DesignPicture DealerMarker{"dealer_marker", 36, 36};      // Host
// The sound settings dialog's background with its four row captions, one a box at Image1(i): (16, 40 + 56i),
// 91 x 35.
inline constexpr DesignPicture SoundSettings{"sound_settings", 222, 330};  // VosSet
// The result windows: the backgrounds of Score and Hero, and the two close pictures of each.
inline constexpr DesignPicture ScoreBoard{"score_board", 662, 506};
inline constexpr DesignPicture HeroBoard{"hero_board", 666, 482};
inline constexpr DesignPicture CloseHide{"close_hide", 18, 18};    // Image1(0)
inline constexpr DesignPicture CloseCross{"close_cross", 18, 18};  // Image1(1)
// The chat windows' backgrounds: the chat log Talk and the quick-phrase window huifu.
inline constexpr DesignPicture ChatLog{"chat_log", 320, 182};
inline constexpr DesignPicture QuickPhrases{"quick_phrases", 317, 170};
// The speech bubbles imgSpeakBox(0 to 3), one per relative seat, each with a key-colour surround.
inline constexpr DesignPicture SpeakBox0{"speak_box_0", 174, 92};
inline constexpr DesignPicture SpeakBox1{"speak_box_1", 198, 92};
inline constexpr DesignPicture SpeakBox2{"speak_box_2", 208, 104};
inline constexpr DesignPicture SpeakBox3{"speak_box_3", 208, 104};
inline constexpr std::array SpeakBoxPictures{SpeakBox0, SpeakBox1, SpeakBox2, SpeakBox3};
// The key colour around the bubbles, as drawn (magenta; nothing inside a bubble has it).
inline constexpr unsigned SpeakBoxKeyRgb = 0xFF00FF;

// The window frame: the skin its eight slices are cut from, the program icon, and the caption buttons'
// normal, hover and pressed pictures.
inline constexpr DesignPicture FrameSkin{"frame_skin", 46, 220};  // Skin
inline constexpr DesignPicture ProgramIcon{"program_icon", 32, 32};
inline constexpr DesignPicture CaptionClose{"caption_close", 16, 16};
inline constexpr DesignPicture CaptionCloseHover{"caption_close_hover", 16, 16};
inline constexpr DesignPicture CaptionClosePressed{"caption_close_pressed", 16, 16};
inline constexpr DesignPicture CaptionMin{"caption_min", 16, 16};
inline constexpr DesignPicture CaptionMinHover{"caption_min_hover", 16, 16};
inline constexpr DesignPicture CaptionMinPressed{"caption_min_pressed", 16, 16};
// The exit dialog frmExit: its background, the question Label1 and the warning Label2.
inline constexpr DesignPicture ExitBoard{"exit_board", 320, 182};
inline constexpr DesignPicture ExitQuestion{"exit_question", 195, 36};
inline constexpr DesignPicture ExitWarning{"exit_warning", 286, 44};
// The other-player-left dialog frmOtherExit: its background and its two buttons.
inline constexpr DesignPicture OtherExitBoard{"other_exit_board", 320, 180};
inline constexpr DesignPicture OtherExitLobby{"other_exit_lobby", 70, 29};  // imgOK
inline constexpr DesignPicture OtherExitStay{"other_exit_stay", 70, 29};    // imgCancel
// The rules window FrmRule's whole face with its banner.
inline constexpr DesignPicture RulesFace{"rules_face", 345, 537};

// The player card Information: its nine row titles in one column, each level with its value label Inf(i) at
// top PlayerCardRowTops[i], from left 10 to 120.
inline constexpr DesignPicture PlayerCard{"player_card", 238, 341};
inline constexpr std::array PlayerCardRowTops{30, 64, 98, 131, 164, 196, 230, 262, 296};

inline constexpr std::array All{
    TableLarge,          TableSmall,     LocationStrip,   ReadyMark,         Clock,        DiceDoubling,
    WealthDoubling,      Bird,           DealerMarker,    SoundSettings,     ScoreBoard,   HeroBoard,
    CloseHide,           CloseCross,     FrameSkin,       ProgramIcon,       CaptionClose, CaptionCloseHover,
    CaptionClosePressed, CaptionMin,     CaptionMinHover, CaptionMinPressed, ExitBoard,    ExitQuestion,
    ExitWarning,         OtherExitBoard, OtherExitLobby,  OtherExitStay,     RulesFace,    ChatLog,
    QuickPhrases,        SpeakBox0,      SpeakBox1,       SpeakBox2,         SpeakBox3,    PlayerCard};
}  // namespace DesignPictures

}  // namespace tovrak
