#pragma once
// The running number above each fleet that arrives: the attached message
// with the number in its frame, or the number between two short rules.
namespace qel {

class Message;
class OutputStream;

void ShowFleetHeader(OutputStream& out, const Message* message, int number);

} // namespace qel
