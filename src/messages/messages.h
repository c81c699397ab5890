#pragma once
// Messages between rulers, visitors and the sysop: composing and sending,
// reading with reply and delete, the visitor's view of public messages and
// the sysop's review. Everything does nothing while the resource
// "Messages" is off.
#include <memory>
#include <string_view>

#include "messages/message.h"
#include "messages/message_classes.h"

namespace qel {

class Empire;

inline constexpr int kSysopSender = -1;

// The resource "Messages" (default on).
bool MessagesEnabled();

// Chooses recipients (or "*" for a public message), composes and files a
// message from the sender: an empire slot, or -1 for the sysop (empty
// name) or a visitor ("Visitor: " and the user name). An empire's spies
// add their copies. True when a message was filed.
bool SendMessage(int sender, std::string_view senderName);

// "Do you wish to send a message" (then "another message") while the
// caller says yes, each sent as the empire.
void OfferToSendMessages(const Empire& empire);

// A private message from the empire to one other, composed without asking
// for recipients; nothing when no line was written. The caller files it.
std::unique_ptr<Message> ComposeMessageTo(const Empire& sender, int recipient);

// Shows every message waiting for the empire and offers reply, quoted
// reply, delete or keep. Returns how many were shown.
int ReadMessages(const Empire& empire);

// Every public message, with a pause after each.
void ListPublicMessages();

// The sysop goes through every message with its real sender and date,
// keeping or deleting each.
void ReviewAllMessages();

// An empire left the game: it no longer receives, and its own messages go.
void RemoveEmpireFromMessages(int slot);

// Drops the messages that have expired or that nobody is left to read; a
// file with nothing to drop is left alone.
void DropObsoleteMessages();

// Empties "Data/Message".
void ClearMessages();

} // namespace qel
