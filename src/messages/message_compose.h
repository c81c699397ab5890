#pragma once
// The pieces that sending and replying share.
#include <string_view>

#include "messages/message.h"
#include "messages/message_classes.h"
#include "messages/message_editor.h"
#include "screens/empire_set.h"

namespace qel {

inline constexpr std::string_view kNewMessagePrompt = "Choose Empires [* for a public message] > ";
inline constexpr std::string_view kReplyPrompt = "Destinations: ";

// Every slot whose empire has a name.
EmpireSet EmpiresInGame();

enum class RecipientChoice { None, Public, Private };
// The multi-chooser, starting from `start`: "*" makes the message public,
// a chosen set its sorted recipients with their letters.
RecipientChoice ChooseRecipients(Message& message, EmpireSet start, std::string_view prompt);

// The editor and the questions after it (anonymous, how long a public
// message stays); stamps the message. False when no line was written.
bool Compose(Message& message, std::string_view senderName, char quote);

} // namespace qel
