// What the five option pages write into the response file, on page objects
// whose window was never created: the fields are set directly, and the radio
// index is set where OnInitDialog would put it.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "pages/deathmatch_page.h"
#include "pages/demo_page.h"
#include "pages/file_page.h"
#include "pages/gameplay_page.h"
#include "pages/system_page.h"

namespace {

// One row of a page's table. The expected text is the whole output, so a surplus line, a missing
// newline or a wrong order fails as surely as a wrong value.
template <class Page> struct ArgsCase {
    const char* name;
    // A plain function pointer, so the lambdas in the tables may not capture anything. What a case
    // needs has to be written in its body.
    void (*set)(Page&);
    const char* expected;
};

// A template, so that one definition serves the rows of all five pages. Failures then show the
// case name instead of the bytes of the struct.
template <class Page> void PrintTo(const ArgsCase<Page>& c, std::ostream* os) { *os << c.name; }

// Passed as the name generator of each suite. GoogleTest accepts only letters, digits and
// underscores here and wants each name once per suite, so the case names must keep to that.
template <class Page> std::string CaseName(const testing::TestParamInfo<ArgsCase<Page>>& info) {
    return info.param.name;
}

// A fresh page as the main dialog shows it, changed by the case, written.
template <class Page> std::string Written(void (*init)(Page&), void (*set)(Page&)) {
    // Built without a parent and never created as a window. WriteArgs therefore has to work from
    // the fields alone, with no control to read from.
    Page page(nullptr);
    // The defaults go in before the case, so that a case can replace the radio index. The other
    // way round each choice of a button would be lost.
    init(page);
    set(page);
    std::ostringstream out;
    page.WriteArgs(out);
    return out.str();
}

// -------------------------------------------------------------------- File

using FileCase = ArgsCase<CFilePage>;
// The page has no OnInitDialog: what the constructor sets is what it shows.
void FileDefaults(CFilePage&) {}

// Each page has a fixture class of its own, because the parameter type differs and the class name
// becomes the name of the suite.
class FileArgs : public testing::TestWithParam<FileCase> {};

TEST_P(FileArgs, WritesExactLines) { EXPECT_EQ(Written(FileDefaults, GetParam().set), GetParam().expected); }

// Paths go out untouched, with one blank after the option. Three blanks as the GFS path therefore
// give "-gfs" followed by four, and quotes in a list stay where they are. Only an empty field
// leaves its line out.
const FileCase kFileCases[] = {
    {"Defaults", [](CFilePage&) {}, ""},
    {"Cdrom", [](CFilePage& p) { p.m_bCdrom = 1; }, "-cdrom\n"},
    {"NoLoad", [](CFilePage& p) { p.m_bNoLoad = 1; }, "-noload\n"},
    {"NoConsoleScripts", [](CFilePage& p) { p.m_bNoConsoleScripts = 1; }, "-nocscload\n"},
    {"Config", [](CFilePage& p) { p.m_strCfgPath = "my.cfg"; }, "-config my.cfg\n"},
    {"Patches", [](CFilePage& p) { p.m_strDehPath = "a.deh b.bex"; }, "-deh a.deh b.bex\n"},
    {"Iwad", [](CFilePage& p) { p.m_strIwadPath = "doom2.wad"; }, "-iwad doom2.wad\n"},
    {"Pwads", [](CFilePage& p) { p.m_strPwadPath = "a.wad"; }, "-file a.wad\n"},
    {"Okl", [](CFilePage& p) { p.m_strOklPath = "root.okl"; }, "-okl root.okl\n"},
    {"Gfs", [](CFilePage& p) { p.m_strGfsPath = "game.gfs"; }, "-gfs game.gfs\n"},
    {"ThreeSwitchesThenConfigThenIwad",
     [](CFilePage& p) {
         // Set in the reverse of the order expected, so the output can't follow the order of
         // assignment by chance.
         p.m_strIwadPath = "\"/wads/doom2.wad\"";
         p.m_strCfgPath = "\"/cfg/my.cfg\"";
         p.m_bNoConsoleScripts = 1;
         p.m_bNoLoad = 1;
         p.m_bCdrom = 1;
     },
     "-cdrom\n-noload\n-nocscload\n-config \"/cfg/my.cfg\"\n-iwad \"/wads/doom2.wad\"\n"},
    // The launch reads these three; they are no engine options.
    {"ExecutableResponseFileAndSaveWriteNothing",
     [](CFilePage& p) {
         // All three are filled in and the expected text is still empty.
         p.m_strExeName = "/usr/games/engine";
         p.m_strRespPath = "/home/me/own.rsp";
         p.m_bSaveRsp = 1;
     },
     ""},
    {"PathOfBlanksOnly", [](CFilePage& p) { p.m_strGfsPath = "   "; }, "-gfs    \n"},
    {"QuotedListKeptAsItStands", [](CFilePage& p) { p.m_strPwadPath = "\"/my wads/a.wad\" \"b.wad\""; },
     "-file \"/my wads/a.wad\" \"b.wad\"\n"},
    // A box counts when its field is non-zero, not only when it is 1.
    {"SwitchFieldOtherThanOne", [](CFilePage& p) { p.m_bNoLoad = 2; }, "-noload\n"},
    // Distinct texts, so a field written under the wrong option shows.
    {"EverythingInFixedOrder",
     [](CFilePage& p) {
         // Nine lines are expected. The executable and the save box are set as well, and must not
         // show among them.
         p.m_strExeName = "engine";
         p.m_strIwadPath = "i.wad";
         p.m_strPwadPath = "p.wad";
         p.m_strDehPath = "d.deh";
         p.m_strCfgPath = "c.cfg";
         p.m_bCdrom = 1;
         p.m_bNoConsoleScripts = 1;
         p.m_bNoLoad = 1;
         p.m_strGfsPath = "g.gfs";
         p.m_strOklPath = "o.okl";
         p.m_strRespPath = "";
         p.m_bSaveRsp = 1;
     },
     "-cdrom\n-noload\n-nocscload\n-config c.cfg\n-deh d.deh\n-iwad i.wad\n-file p.wad\n-okl o.okl\n"
     "-gfs g.gfs\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileArgs, testing::ValuesIn(kFileCases), CaseName<CFilePage>);

// ---------------------------------------------------------------- Gameplay

using GameplayCase = ArgsCase<CGameplayPage>;
// Index 0 writes no -skill line. The indexes 1 to 5 are written as they are, without an offset.
void GameplayDefaults(CGameplayPage& p) { p.m_nSkill = 0; }

class GameplayArgs : public testing::TestWithParam<GameplayCase> {};

TEST_P(GameplayArgs, WritesExactLines) { EXPECT_EQ(Written(GameplayDefaults, GetParam().set), GetParam().expected); }

// Number boxes are read up to the first character that doesn't fit: " 4" and "4x" both give 4, and
// "-2" keeps its sign. Text without a number counts as 0, and 0 writes no line. A number too large
// for an int stops at the limit, so 99999999999 becomes 2147483647. The warp box is not read as a
// number: its text is copied, so two blanks give "-warp" and three blanks.
const GameplayCase kGameplayCases[] = {
    {"Defaults", [](CGameplayPage&) {}, ""},
    {"Avg", [](CGameplayPage& p) { p.m_bAvg = 1; }, "-avg\n"},
    {"FastMonsters", [](CGameplayPage& p) { p.m_bFastMonsters = 1; }, "-fast\n"},
    {"NoMonsters", [](CGameplayPage& p) { p.m_bNoMonsters = 1; }, "-nomonsters\n"},
    {"RespawnMonsters", [](CGameplayPage& p) { p.m_bRespawnMonsters = 1; }, "-respawn\n"},
    {"OklEnables", [](CGameplayPage& p) { p.m_bOklEnables = 1; }, "-oklenables\n"},
    {"SkillTooYoungIsOne", [](CGameplayPage& p) { p.m_nSkill = 1; }, "-skill 1\n"},
    {"SkillNightmareIsFive", [](CGameplayPage& p) { p.m_nSkill = 5; }, "-skill 5\n"},
    {"Episode", [](CGameplayPage& p) { p.m_strEpisode = "3"; }, "-episode 3\n"},
    {"EpisodeLeadingBlank", [](CGameplayPage& p) { p.m_strEpisode = " 4"; }, "-episode 4\n"},
    {"EpisodeTrailingLetter", [](CGameplayPage& p) { p.m_strEpisode = "4x"; }, "-episode 4\n"},
    {"EpisodeNegative", [](CGameplayPage& p) { p.m_strEpisode = "-2"; }, "-episode -2\n"},
    {"EpisodeLettersOnly", [](CGameplayPage& p) { p.m_strEpisode = "two"; }, ""},
    {"EpisodeZero", [](CGameplayPage& p) { p.m_strEpisode = "0"; }, ""},
    {"EpisodeAboveIntSaturates", [](CGameplayPage& p) { p.m_strEpisode = "99999999999"; }, "-episode 2147483647\n"},
    {"EpisodeBelowIntSaturates", [](CGameplayPage& p) { p.m_strEpisode = "-99999999999"; }, "-episode -2147483648\n"},
    {"Dogs", [](CGameplayPage& p) { p.m_strDogs = "2"; }, "-dogs 2\n"},
    {"Timer", [](CGameplayPage& p) { p.m_strTimer = "15"; }, "-timer 15\n"},
    {"Turbo", [](CGameplayPage& p) { p.m_strTurbo = "150"; }, "-turbo 150\n"},
    {"WarpTextUnsplit", [](CGameplayPage& p) { p.m_strWarp = "1 5"; }, "-warp 1 5\n"},
    {"WarpOfBlanks", [](CGameplayPage& p) { p.m_strWarp = "  "; }, "-warp   \n"},
    {"AvgBeforeTimer",
     [](CGameplayPage& p) {
         // Assigned in the opposite order to the lines expected.
         p.m_strTimer = "15";
         p.m_bAvg = 1;
     },
     "-avg\n-timer 15\n"},
    {"WarpBeforeOklEnables",
     [](CGameplayPage& p) {
         // Fixes the place of the warp line, which comes from a text box but stands before the
         // last switch. The other switches come ahead of all the numbers.
         p.m_bOklEnables = 1;
         p.m_strWarp = "7";
     },
     "-warp 7\n-oklenables\n"},
    // Distinct numbers, so a number read from the wrong box shows.
    {"EverythingInFixedOrder",
     [](CGameplayPage& p) {
         // The output is four switches, then skill, episode, dogs, timer, turbo and warp, then
         // -oklenables. With 250 for turbo and 20 for the timer, two boxes mixed up would show in
         // the text.
         p.m_bNoMonsters = 1;
         p.m_bRespawnMonsters = 1;
         p.m_bFastMonsters = 1;
         p.m_bOklEnables = 1;
         p.m_bAvg = 1;
         p.m_strTimer = "20";
         p.m_strDogs = "3";
         p.m_strTurbo = "250";
         p.m_strWarp = "2 4";
         p.m_strEpisode = "2";
         p.m_nSkill = 4;
     },
     "-avg\n-fast\n-nomonsters\n-respawn\n-skill 4\n-episode 2\n-dogs 3\n-timer 20\n-turbo 250\n-warp 2 4\n"
     "-oklenables\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, GameplayArgs, testing::ValuesIn(kGameplayCases), CaseName<CGameplayPage>);

// -------------------------------------------------------------- Deathmatch

using DeathmatchCase = ArgsCase<CDeathmatchPage>;
// Index 0 writes no game type, and neither does -1, the index when no button is selected.
void DeathmatchDefaults(CDeathmatchPage& p) { p.m_nGameType = 0; }

class DeathmatchArgs : public testing::TestWithParam<DeathmatchCase> {};

TEST_P(DeathmatchArgs, WritesExactLines) {
    EXPECT_EQ(Written(DeathmatchDefaults, GetParam().set), GetParam().expected);
}

// The five boxes are bits of one number: items 1, weapons 2, barrels 4, backpacks 8, super items
// 16. With none set the whole -dmflags line is left out. A box whose field holds 2 still adds its
// own bit once, so backpacks give 8 and not 16.
const DeathmatchCase kDeathmatchCases[] = {
    {"Defaults", [](CDeathmatchPage&) {}, ""},
    {"NoGameTypeSelected", [](CDeathmatchPage& p) { p.m_nGameType = -1; }, ""},
    {"Deathmatch", [](CDeathmatchPage& p) { p.m_nGameType = 1; }, "-deathmatch\n"},
    // Index 2 is "Altdeath", index 3 "Trideath": page order, not their numbers.
    {"Altdeath", [](CDeathmatchPage& p) { p.m_nGameType = 2; }, "-altdeath\n"},
    {"Trideath", [](CDeathmatchPage& p) { p.m_nGameType = 3; }, "-trideath\n"},
    {"ItemsRespawnIs1", [](CDeathmatchPage& p) { p.m_bItemsRespawn = 1; }, "-dmflags 1\n"},
    {"WeaponsStayIs2InSingleCoop", [](CDeathmatchPage& p) { p.m_bWeaponsStay = 1; }, "-dmflags 2\n"},
    {"BarrelsRespawnIs4", [](CDeathmatchPage& p) { p.m_bBarrelsRespawn = 1; }, "-dmflags 4\n"},
    {"DropBackpacksIs8", [](CDeathmatchPage& p) { p.m_bDropBackpacks = 1; }, "-dmflags 8\n"},
    {"SuperItemsRespawnIs16", [](CDeathmatchPage& p) { p.m_bSuperItemsRespawn = 1; }, "-dmflags 16\n"},
    {"ItemsAndBarrelsAre5",
     [](CDeathmatchPage& p) {
         // Bits 1 and 4 are joined into one line with 5, not written as two options.
         p.m_bItemsRespawn = 1;
         p.m_bBarrelsRespawn = 1;
     },
     "-dmflags 5\n"},
    {"AllFlagsAre31",
     [](CDeathmatchPage& p) {
         // 1 + 2 + 4 + 8 + 16 = 31, whatever the order in which the boxes are set.
         p.m_bBarrelsRespawn = 1;
         p.m_bItemsRespawn = 1;
         p.m_bDropBackpacks = 1;
         p.m_bSuperItemsRespawn = 1;
         p.m_bWeaponsStay = 1;
     },
     "-dmflags 31\n"},
    // A box counts when its field is non-zero, not only when it is 1.
    {"FlagFieldOtherThanOne", [](CDeathmatchPage& p) { p.m_bDropBackpacks = 2; }, "-dmflags 8\n"},
    {"FragLimit", [](CDeathmatchPage& p) { p.m_strFragLimit = "20"; }, "-frags 20\n"},
    {"FragLimitNegative", [](CDeathmatchPage& p) { p.m_strFragLimit = "-5"; }, "-frags -5\n"},
    {"FragLimitLetters", [](CDeathmatchPage& p) { p.m_strFragLimit = "lots"; }, ""},
    {"FragLimitLeadingBlankTrailingLetter", [](CDeathmatchPage& p) { p.m_strFragLimit = " 10x"; }, "-frags 10\n"},
    {"EverythingInFixedOrder",
     [](CDeathmatchPage& p) {
         // Weapons 2 and super items 16 make 18. The frag limit is set first here but written
         // last, after the game type and the flags.
         p.m_strFragLimit = "50";
         p.m_bSuperItemsRespawn = 1;
         p.m_bWeaponsStay = 1;
         p.m_nGameType = 2;
     },
     "-altdeath\n-dmflags 18\n-frags 50\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DeathmatchArgs, testing::ValuesIn(kDeathmatchCases), CaseName<CDeathmatchPage>);

// -------------------------------------------------------------------- Demo

using DemoCase = ArgsCase<CDemoPage>;
// 5 is the index of None in the enum below. A button added or moved there changes what this number
// selects.
void DemoDefaults(CDemoPage& p) { p.m_nDemoMode = 5; }

// The radio buttons in template order.
enum DemoMode { Record, RecordFrom, Play, TimeDemo, FastDemo, None };

class DemoArgs : public testing::TestWithParam<DemoCase> {};

TEST_P(DemoArgs, WritesExactLines) { EXPECT_EQ(Written(DemoDefaults, GetParam().set), GetParam().expected); }

// The slot is written as the typed number less one, so "1" gives 0 and "8" gives 7. A typed 0, or
// text that is no number, means no slot. There is no upper check: "9" gives 8. Very large input
// first stops at 2147483647 and then loses one, giving 2147483646. The lowest int stays as it is,
// because taking one off would overflow.
const DemoCase kDemoCases[] = {
    {"Defaults", [](CDemoPage&) {}, ""},
    {"SaveDirWithBlanksUnquoted", [](CDemoPage& p) { p.m_strSaveDir = "/home/me/my saves"; },
     "-save /home/me/my saves\n"},
    // The typed slot counts from 1, the engine's from 0.
    {"Slot1IsZero", [](CDemoPage& p) { p.m_strLoadSlot = "1"; }, "-loadgame 0\n"},
    {"Slot8IsSeven", [](CDemoPage& p) { p.m_strLoadSlot = "8"; }, "-loadgame 7\n"},
    {"Slot9IsEightUnchecked", [](CDemoPage& p) { p.m_strLoadSlot = "9"; }, "-loadgame 8\n"},
    {"Slot0IsNone", [](CDemoPage& p) { p.m_strLoadSlot = "0"; }, ""},
    {"SlotLettersIsNone", [](CDemoPage& p) { p.m_strLoadSlot = "abc"; }, ""},
    {"SlotMinus3IsMinus4", [](CDemoPage& p) { p.m_strLoadSlot = "-3"; }, "-loadgame -4\n"},
    {"SlotAboveInt", [](CDemoPage& p) { p.m_strLoadSlot = "99999999999"; }, "-loadgame 2147483646\n"},
    // No wrap to the top of the range when 1 is taken off the lowest int.
    {"SlotBelowIntStaysLowest", [](CDemoPage& p) { p.m_strLoadSlot = "-99999999999"; }, "-loadgame -2147483648\n"},
    {"RecordQuotedPath",
     [](CDemoPage& p) {
         // The quotes belong to the field's text and are written with it; the page adds none of
         // its own.
         p.m_nDemoMode = Record;
         p.m_strDemoFile = "\"/games/demo one.lmp\"";
     },
     "-record \"/games/demo one.lmp\"\n"},
    {"RecordWithoutNameKeepsLoadgame",
     [](CDemoPage& p) {
         // Without a demo name there is no -record line, but slot 2 is still loaded as index 1.
         p.m_nDemoMode = Record;
         p.m_strLoadSlot = "2";
     },
     "-loadgame 1\n"},
    {"RecordFromSlot",
     [](CDemoPage& p) {
         // The slot becomes part of -recordfrom, 3 as index 2, and no separate -loadgame line is
         // written for it.
         p.m_nDemoMode = RecordFrom;
         p.m_strLoadSlot = "3";
         p.m_strDemoFile = "demo1";
     },
     "-recordfrom 2 demo1\n"},
    {"RecordFromSlot1IsIndexZero",
     [](CDemoPage& p) {
         // The index written is 0 and yet the slot is valid. Whether a slot was given has to be
         // judged by the typed number, not by the index made from it.
         p.m_nDemoMode = RecordFrom;
         p.m_strLoadSlot = "1";
         p.m_strDemoFile = "demo1";
     },
     "-recordfrom 0 demo1\n"},
    {"RecordFromWithoutSlot",
     [](CDemoPage& p) {
         // A demo name alone is not enough: without a slot the line is dropped whole.
         p.m_nDemoMode = RecordFrom;
         p.m_strDemoFile = "demo1";
     },
     ""},
    {"RecordFromSlot0",
     [](CDemoPage& p) {
         // A typed 0 is treated like an empty box here too, and not as index 0 or -1.
         p.m_nDemoMode = RecordFrom;
         p.m_strLoadSlot = "0";
         p.m_strDemoFile = "demo1";
     },
     ""},
    {"RecordFromWithoutDemo",
     [](CDemoPage& p) {
         // Differs from plain recording without a name: the slot is not turned into a -loadgame
         // line, so nothing is written.
         p.m_nDemoMode = RecordFrom;
         p.m_strLoadSlot = "3";
     },
     ""},
    {"Play",
     [](CDemoPage& p) {
         p.m_nDemoMode = Play;
         p.m_strDemoFile = "demo2";
     },
     "-playdemo demo2\n"},
    {"TimeDemo",
     [](CDemoPage& p) {
         p.m_nDemoMode = TimeDemo;
         p.m_strDemoFile = "demo3";
     },
     "-timedemo demo3\n"},
    {"FastDemo",
     [](CDemoPage& p) {
         p.m_nDemoMode = FastDemo;
         p.m_strDemoFile = "demo4";
     },
     "-fastdemo demo4\n"},
    {"NoneIgnoresDemo", [](CDemoPage& p) { p.m_strDemoFile = "demo1"; }, ""},
    {"NoModeSelectedStillLoads",
     [](CDemoPage& p) {
         // With no button selected the demo name is ignored, as for None, but slot 3 still gives
         // -loadgame 2.
         p.m_nDemoMode = -1;
         p.m_strLoadSlot = "3";
         p.m_strDemoFile = "demo1";
     },
     "-loadgame 2\n"},
    {"SaveLoadPlayInFixedOrder",
     [](CDemoPage& p) {
         // Slot 4 is written as 3. Playing a demo leaves -loadgame in place, unlike recording from
         // a slot.
         p.m_nDemoMode = Play;
         p.m_strDemoFile = "\"/d/x.lmp\"";
         p.m_strLoadSlot = "4";
         p.m_strSaveDir = "/saves";
     },
     "-save /saves\n-loadgame 3\n-playdemo \"/d/x.lmp\"\n"},
    {"SaveAndRecordFromInFixedOrder",
     [](CDemoPage& p) {
         // Slot 6 is written as 5, inside -recordfrom only.
         p.m_nDemoMode = RecordFrom;
         p.m_strDemoFile = "demo5";
         p.m_strLoadSlot = "6";
         p.m_strSaveDir = "/saves";
     },
     "-save /saves\n-recordfrom 5 demo5\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DemoArgs, testing::ValuesIn(kDemoCases), CaseName<CDemoPage>);

// ------------------------------------------------------------------ System

using SystemCase = ArgsCase<CSystemPage>;
// Index 2 writes no log option. 0 logs to the file and 1 to stderr, so here, unlike on the other
// pages, 0 is a real choice and a field left at 0 would add -debugfile to every case.
void SystemDefaults(CSystemPage& p) { p.m_nDebugLog = 2; }

class SystemArgs : public testing::TestWithParam<SystemCase> {};

TEST_P(SystemArgs, WritesExactLines) { EXPECT_EQ(Written(SystemDefaults, GetParam().set), GetParam().expected); }

// The output file name counts only together with the verbose box, while the box works alone.
// Number boxes behave as on the Gameplay page: "0" writes no line and a number too large stops at
// 2147483647.
const SystemCase kSystemCases[] = {
    {"Defaults", [](CSystemPage&) {}, ""},
    {"DehoutAloneWithoutFile", [](CSystemPage& p) { p.m_bVerboseDeh = 1; }, "-dehout\n"},
    {"DehoutWithFile",
     [](CSystemPage& p) {
         // Switch and file name share one line, where the switch alone ends right after "-dehout".
         p.m_bVerboseDeh = 1;
         p.m_strDehOutFile = "dehlog.txt";
     },
     "-dehout dehlog.txt\n"},
    {"DehoutFileWithBlanksUnquoted",
     [](CSystemPage& p) {
         // The blanks are passed on without quotes added, so the name reads as three words in the
         // line.
         p.m_bVerboseDeh = 1;
         p.m_strDehOutFile = "my deh log.txt";
     },
     "-dehout my deh log.txt\n"},
    {"DehoutFileIgnoredWhenNotVerbose", [](CSystemPage& p) { p.m_strDehOutFile = "dehlog.txt"; }, ""},
    {"LogToFile", [](CSystemPage& p) { p.m_nDebugLog = 0; }, "-debugfile\n"},
    {"LogToStderr", [](CSystemPage& p) { p.m_nDebugLog = 1; }, "-debugstd\n"},
    {"NoLogButtonSelected", [](CSystemPage& p) { p.m_nDebugLog = -1; }, ""},
    {"Devparm", [](CSystemPage& p) { p.m_bDevparm = 1; }, "-devparm\n"},
    {"Blockmap", [](CSystemPage& p) { p.m_bBlockmap = 1; }, "-blockmap\n"},
    {"NoBlit", [](CSystemPage& p) { p.m_bNoBlit = 1; }, "-noblit\n"},
    {"NoDraw", [](CSystemPage& p) { p.m_bNoDraw = 1; }, "-nodraw\n"},
    {"NoMusic", [](CSystemPage& p) { p.m_bNoMusic = 1; }, "-nomusic\n"},
    {"NoSfx", [](CSystemPage& p) { p.m_bNoSfx = 1; }, "-nosfx\n"},
    {"NoSound", [](CSystemPage& p) { p.m_bNoSound = 1; }, "-nosound\n"},
    {"VerboseOkl", [](CSystemPage& p) { p.m_bVerboseOkl = 1; }, "-oklout\n"},
    // "Disable all sound" does not stand in for the other two.
    {"SoundBoxesIndependent",
     [](CSystemPage& p) {
         // All three lines are expected although the last covers the others, and in the order
         // music, effects, sound, the reverse of how they are set here.
         p.m_bNoSound = 1;
         p.m_bNoSfx = 1;
         p.m_bNoMusic = 1;
     },
     "-nomusic\n-nosfx\n-nosound\n"},
    {"Speed", [](CSystemPage& p) { p.m_strSpeed = "50"; }, "-speed 50\n"},
    {"HeapSize", [](CSystemPage& p) { p.m_strHeapSize = "32"; }, "-heapsize 32\n"},
    {"HeapSizeZero", [](CSystemPage& p) { p.m_strHeapSize = "0"; }, ""},
    {"NumParticles", [](CSystemPage& p) { p.m_strNumParticles = "4000"; }, "-numparticles 4000\n"},
    {"NumParticlesAboveIntSaturates", [](CSystemPage& p) { p.m_strNumParticles = "99999999999"; },
     "-numparticles 2147483647\n"},
    // Distinct numbers: they come in the reverse of their order on the page.
    {"EverythingInFixedOrder",
     [](CSystemPage& p) {
         // The log choice is set last but comes second in the output, right after -dehout. The
         // numbers follow all the switches, with speed 80 first and the particle count last.
         p.m_bDevparm = 1;
         p.m_bNoSound = 1;
         p.m_bNoSfx = 1;
         p.m_bNoMusic = 1;
         p.m_bNoDraw = 1;
         p.m_bNoBlit = 1;
         p.m_bBlockmap = 1;
         p.m_bVerboseOkl = 1;
         p.m_bVerboseDeh = 1;
         p.m_strDehOutFile = "deh.log";
         p.m_strNumParticles = "3000";
         p.m_strHeapSize = "64";
         p.m_strSpeed = "80";
         p.m_nDebugLog = 0;
     },
     "-dehout "
     "deh.log\n-debugfile\n-devparm\n-blockmap\n-noblit\n-nodraw\n-nomusic\n-nosfx\n-nosound\n-oklout\n"
     "-speed 80\n-heapsize 64\n-numparticles 3000\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SystemArgs, testing::ValuesIn(kSystemCases), CaseName<CSystemPage>);

} // namespace
