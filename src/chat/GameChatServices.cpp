// The chat services the program runs with.
#include "chat/GameChatServices.h"

#include "chat/ChatFilter.h"
#include "chat/PhraseFile.h"
#include "client/Client.h"

namespace tovrak {

std::unique_ptr<ShapedWindow> OpenNoWindow() {
    return std::make_unique<PlainShapedWindow>();
}

GameChatServices::GameChatServices(Client& c, ShapedWindowFactory openWindow)
    : programFolder_(c.rt.programFolder),
      bubbles_(
          c, [] { return QPoint(); }, std::move(openWindow)) {}

QString GameChatServices::FilterChat(const QString& text) {
    return tovrak::FilterChat(text);
}

ListBox& GameChatServices::PhraseList(int list) {
    // The file is read once, when a list is first used; the lists keep what it held then.
    if (!phrasesLoaded_) {
        phrasesLoaded_ = true;
        LoadPhraseLists(programFolder_, phrases1_, phrases2_);
    }
    return list == 2 ? phrases2_ : phrases1_;
}

}  // namespace tovrak
