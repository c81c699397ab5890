/*
 * Prints the day's issue of one of three newspapers into the news, with stories picked by chance.
 * PrintNewspaper chooses the paper from the galaxy's newspaperMood; each paper writes its
 * masthead, rolls for its stories and may at the end hand the mood to the next paper. The papers
 * follow one another in a circle: Farmer Bob, Centurion Rahad, Galactic Star and back to Farmer
 * Bob. A new mood shows only in the next issue, since the choice for this one is already made.
 */
#include "maintenance/newspaper.h"

#include <string>

#include "messages/news_stream.h"
#include "terminal/date_time.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr int kRuleLength = 75;
// The cast is needed where char is signed, as 196 is more than such a char can hold.
constexpr char kLineCharacter = static_cast<char>(196);
constexpr ColorPair kGrey{7};
constexpr ColorPair kWhite{15};
constexpr ColorPair kYellow{14};
constexpr ColorPair kLightRed{12};
constexpr ColorPair kLightCyan{11};
constexpr ColorPair kLightGreen{10};
constexpr ColorPair kLightBlue{9};

NewsStream& News() { return TheNews(); }

// A heading line keeps its layout in the news: the leading backslash marks
// it, and must not pass through the translation.
void Heading(ColorPair color, std::string_view text)
{
    News() << color;
    News().PutUntranslated("\\");
    News() << text;
}

// The masthead: the paper's name and what follows it, a rule and a blank
// line.
void Masthead(ColorPair nameColor, std::string_view name, std::string_view after, ColorPair ruleColor,
              char ruleCharacter)
{
    Heading(nameColor, name);
    News() << kGrey << after << "\n";
    // The rule goes through Heading as well, because it must keep its layout just like the title.
    Heading(ruleColor, std::string(kRuleLength, ruleCharacter));
    News() << "\n\n" << NormalColor;
}

void Story(std::string_view text) { News() << NormalColor << text << "\n"; }

// `before`, the name in white, `after`.
void StoryAbout(std::string_view before, std::string_view name, std::string_view after)
{
    // The name is kept out of the translation that the text around it passes through, which is why
    // the line is put together in three parts.
    News() << NormalColor << before << kWhite;
    News().PutUntranslated(name);
    News() << NormalColor << after << "\n";
}

// The name of the master in `slot`, or nothing when there is none.
std::string_view MasterName(const EmpireTable& empires, int slot)
{
    // A stored title can be -1 for none, or point to an empire that is no longer in use. The range
    // is tested first, so that the table is not indexed with a bad slot.
    if (slot < 0 || slot >= kEmpireSlots || !empires[static_cast<std::size_t>(slot)].InUse())
        return {};
    return empires[static_cast<std::size_t>(slot)].Name();
}

void MasterStory(std::string_view before, std::string_view name, std::string_view after)
{
    // Without a master the story is dropped whole, rather than printed with a gap where the name
    // belongs.
    if (!name.empty())
        StoryAbout(before, name, after);
}

// The three rolls are independent, so an issue may carry a crop story, a general story and the
// handover together, or nothing below the masthead.
void FarmerBobsGuide(GalaxyRecord& galaxy)
{
    Masthead(kYellow, "   Farmer Bob's Guide to the Galaxy        ", "Printed Annually", kLightRed, kLineCharacter);
    if (Rnd(3) == 0) {
        static constexpr const char* kCrops[] = {
            "It looks like a good year for crops.",
            "The space storm passing through this part of the galaxy may lead to crop failures!",
            "Eat your broccoli!",
        };
        // The bound must equal the number of entries in kCrops, or the index could run past the
        // end or leave a story out.
        Story(kCrops[Rnd(3)]);
    }
    if (Rnd(7) == 0) {
        switch (Rnd(4)) {
        case 0: Story("This year will be great for Arcadian sheep farmers."); break;
        case 1:
            // Adding 1 moves the draw from 0 to 998 up to 1 to 999, so there is no tollway 0.
            Story("Galactic tollway " + std::to_string(Rnd(999) + 1) +
                  "'s construction may disrupt Unkulian onyx grazing planets.");
            break;
        case 2: Story("Overpopulation of Regalian Redfoxes may lead to lower fur prices."); break;
        default: Story("No news is good gnus."); break;
        }
    }
    if (Rnd(10) == 0) {
        // Ends this paper's run. With one chance in ten per issue, a paper lasts ten issues on
        // average.
        galaxy.newspaperMood = kCenturionRahadsMood;
        Story("Centurion Rahad has come out of retirement to take over this news agency.");
    }
}

void CenturionRahadsTimes(GalaxyRecord& galaxy, const EmpireTable& empires)
{
    // The date takes the place of Farmer Bob's fixed words after the title.
    Masthead(kYellow, "   Centurion Rahad's Galactic Times        ", DateTimeText(Today()), kLightGreen,
             kLineCharacter);
    if (Rnd(5) == 0) {
        switch (Rnd(3)) {
        case 0:
            Story("The Yip have been improving their weapon systems, much to the dismay of the Galactic "
                  "Coordinator.");
            break;
        case 1: {
            // Number and letter are drawn in separate statements, which fixes the order of the two
            // draws; inside one expression the compiler could choose it. Draws of 41 and 2 give
            // station 42C.
            const std::string station = std::to_string(Rnd(9999) + 1);
            const char letter = static_cast<char>('A' + Rnd(26));
            Story("Science Station " + station + letter + " is being converted into a military outpost.");
            break;
        }
        default:
            Story("Military hardware prices may go up as skirmishes in the inner Antarean sector heat up.");
            break;
        }
    }
    // The masters named here are those still stored in the galaxy. Daily maintenance prints the
    // paper before it chooses new ones, so these are the titles of the previous maintenance.
    if (Rnd(5) == 0) {
        switch (Rnd(4)) {
        case 0: MasterStory("", MasterName(empires, galaxy.planetMaster), " appears to be a good military target."); break;
        case 1: MasterStory("", MasterName(empires, galaxy.weaponsMaster), " would be a strong opponent."); break;
        case 2:
            MasterStory("Computer psychohistory models predict that ", MasterName(empires, galaxy.solarMaster),
                        " can be defeated by a united offense.");
            break;
        default: Story("All is quiet, unfortunately."); break;
        }
    }
    if (Rnd(10) == 0) {
        galaxy.newspaperMood = kGalacticStarMood;
        Story("Centurion Rahad is considering retiring!");
    }
}

// "Reko's" and the other names of the gossip column stand out in colour.
void Gossip(std::string_view before, ColorPair color, std::string_view who, std::string_view after)
{
    News() << NormalColor << before << color << who << kGrey << after << "\n";
}

// Prints one item at most, as each roll is made only when those before it failed. The chances are
// 1/3, 2/9, 4/27 and 4/135, and in the remaining 4/15 of calls the column stays empty.
// GalacticStar calls this for one issue in ten, so the first item appears about once in thirty
// issues.
void GalacticStarGossip()
{
    if (Rnd(3) == 0)
        Gossip("The Galactic Coordinator steals ", kLightRed, "Reko's", " car!");
    else if (Rnd(3) == 0)
        Gossip("Covert agents kidnap ", kLightRed, "Reko's", " daughter!");
    else if (Rnd(3) == 0)
        Gossip("Rumors spread that ", kLightRed, "Emperor Reko", " has picked Hollis Varne\n     as heir to his throne!");
    else if (Rnd(10) == 0)
        Gossip("", kYellow, "Mael Corrick", " denounces the use of free trade agreements.");
}

// The rolls are chained with the same odds as in the gossip column, so again no more than one
// story comes out.
void GalacticStarBusiness()
{
    if (Rnd(3) == 0)
        Story("A band of pirates terrorizes the galaxy, news at 11.");
    else if (Rnd(3) == 0)
        Story("Bank managers complain as the number of loans has taken a sharp turn downwards.");
    else if (Rnd(3) == 0)
        Story("Lottery officials were found 'fixing' the numbers!");
    else if (Rnd(10) == 0)
        Story("Rumors are that investments are a good buy.");
}

// Gossip and business are rolled separately, so both can appear in one issue; about four issues in
// five get neither call.
void GalacticStar(GalaxyRecord& galaxy)
{
    Masthead(kLightCyan, "   The Galactic Star                                         ", DateTimeText(Today()),
             kLightBlue, '_');
    if (Rnd(10) == 0)
        GalacticStarGossip();
    if (Rnd(10) == 0)
        GalacticStarBusiness();
    // Passing the mood to Farmer Bob closes the circle of papers.
    if (Rnd(10) == 0) {
        galaxy.newspaperMood = kFarmerBobsMood;
        Story("The Galactic Star is on the verge of bankrupcy.  Can another newspaper take over?");
    }
}

} // namespace

void PrintNewspaper(GalaxyRecord& galaxy, const EmpireTable& empires)
{
    switch (galaxy.newspaperMood) {
    case kFarmerBobsMood: FarmerBobsGuide(galaxy); break;
    case kCenturionRahadsMood: CenturionRahadsTimes(galaxy, empires); break;
    // Every mood other than the two above prints the Galactic Star, so an unexpected value in the
    // record still gives a newspaper, and the handover there brings the mood back to a known one.
    default: GalacticStar(galaxy); break;
    }
}

} // namespace qel
