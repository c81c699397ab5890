/*
 * Plays stored news files back, filtering records by their stamps and turning colour codes into
 * output colours. ShowNews does the work for a live display and for the export files alike;
 * exporting passes no key source and a start moment of 0, so it runs uninterrupted through the
 * whole file.
 */
#include "messages/news_reader.h"

#include "config/resource.h"
#include "config/settings.h"
#include "config/text.h"
#include "terminal/input_stream.h"
#include "terminal/output_stream.h"
#include "terminal/text_file.h"

namespace qel {

bool IsNewsStamp(std::string_view line) { return line.starts_with("#date"); }

namespace {

// True when the display is to stop.
bool SpacePressed(InputStream* keys)
{
    if (keys == nullptr || !keys->KeyWaiting())
        return false;
    return keys->GetKey() == ' ';
}

void Export(const std::string& name, const std::string& source, bool plain)
{
    TextFileWriter writer;
    if (!writer.Open(name, false))
        return;
    // Set before ShowNews, which writes a colour first thing.
    writer.SetNoColor(plain);
    (void)ShowNews(writer, nullptr, source, 0);
    writer.Close();
}

} // namespace

std::string NewsFileOfDay(int day)
{
    std::string name = "NEWS/NEWS0.MSG";
    // Index 9 is the digit in the name, so day 3 gives "NEWS/NEWS3.MSG"; only 0-9 fit the single
    // character.
    name[9] = static_cast<char>('0' + day);
    return name;
}

bool ShowNews(OutputStream& destination, InputStream* keys, const std::string& file, DateTime since)
{
    TextFileReader reader;
    if (!reader.Open(file))
        return false;
    reader.SetMaxLineLength(kNewsLineLimit);
    destination << ColorPair(7);
    bool showing = true;
    while (reader.Good()) {
        const String line = reader.ReadLine();
        // Empty lines also occur inside the news, so one ends the loop only at the end of the
        // file.
        if (line.empty() && reader.AtEnd())
            break;
        if (SpacePressed(keys))
            break;
        // A stamp governs the lines up to the next one: with since at 1500, "#date1000" hides what
        // follows it. The stamp itself is not written.
        if (IsNewsStamp(line))
            showing = TextToNumber(Substring(line, 6)) >= since;
        else if (showing) {
            WriteColorCoded(destination, line);
            destination << "\n";
        }
    }
    destination << ColorPair(7);
    return true;
}

void ExportNews(int day)
{
    const std::string digit(1, static_cast<char>('0' + day));
    const std::string source = NewsFileOfDay(day);
    for (Setting form : {Setting::NewsFileAnsi, Setting::NewsFileText}) {
        const std::string name = Resource(form, {digit}).AsText();
        if (!name.empty())
            Export(name, source, form == Setting::NewsFileText);
    }
}

void WriteDaysNewsFiles() { ExportNews(0); }

void ExportAllNews()
{
    for (int day = 0; day < kNewsDays; ++day)
        ExportNews(day);
}

} // namespace qel
