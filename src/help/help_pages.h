#pragma once

#include <span>
#include <string_view>

namespace kavel {

/// One line of a help page: a key label and, right after it, its description (UTF-8 source
/// text, drawn as code page 437).
struct HelpLine {
  // Padded with blanks to one width within a page, so that the descriptions line up.
  std::string_view label;
  std::string_view description;
};

/// A help page: its heading, its lines, and the prompt written after it.
struct HelpPage {
  std::string_view heading;
  // A view only: the array it refers to must live as long as the page, as the constants below do.
  std::span<const HelpLine> lines;
  std::string_view prompt;
};

// Nine lines and the heading fill the ten rows exactly; a static_assert in the help screen's code
// stops the build if a line is added or removed.
inline constexpr HelpLine kMainMenuLines[] = {
    {"(H)elp", " - shows this display"},
    {"(A)dd ", " - to add new records (entries) to your account"},
    {"(B)ack", " - makes a backup of the current account (*.BKP)"},
    {"(C)alc", " - invokes the command line calculator"},
    {"(D)el ", " - deletes one or a range of entries"},
    {"(G)o  ", " - jumps directly to the selected record"},
    {"(M)od ", " - prepares the current record for modification"},
    {"(V)er ", " - changes the status of the current record (YES/NO)"},
    {"e(X)it", " - leaves KAVEL TRACKER (ends the current session)"},
};

// Later pages spend three rows on the heading and spacing, so six lines use nine of the ten.
inline constexpr HelpLine kMovingAroundLines[] = {
    {"HOME", " - goes directly to the first record of the current account"},
    {"END ", " - goes directly to the last record of the current account"},
    {"PgUp", " - advances one record"},
    {"PgDn", " - goes to the previous record"},
    {" +  ", " - does the same thing as PgUp"},
    {" -  ", " - does the same thing as PgDn"},
};

// Seven lines plus three reach the limit of ten, so one more would fail the static_assert. The
// square is several bytes in UTF-8 but one column once converted, so count columns when padding.
inline constexpr HelpLine kFunctionLines[] = {
    {"■Alt-S:Secure    ", " - add/delete password security or change password"},
    {"■Alt-P:Proof     ", " - search for missing or used more than once check numbers"},
    {"■F1:Find         ", " - search for a check num, date, string, etc."},
    {"■F2:Sort         ", " - sorts records in ascending order by DATE, NUM, etc."},
    {"■F3:Balance      ", " - computes the overall account balance"},
    {"■F4:Verified Bal ", " - balance of only entries with \"YES\" verification status"},
    {"■F5:Print        ", " - output data to screen, printer or ASCII file KAVEL.ASC"},
};

// Five lines plus three make eight; the help screen adds two line ends to scroll the heading to
// the top row.
inline constexpr HelpLine kMoreFunctionLines[] = {
    {"■F6:Create       ", " - to start a completely new account"},
    {"■F7:Load         ", " - loads an account which already exists"},
    {"■F8:New File     ", " - deletes all entries from the current account"},
    {"■F9:Directory    ", " - puts the chosen on screen (pathnames are allowed)"},
    {"■F0:View         ", " - shows entries on screen or makes a monthly bar graph"},
};

// The keys this program adds to the classic set; the labels are padded to one width so the
// descriptions line up, as on the other pages.
inline constexpr HelpLine kAddedFunctionLines[] = {
    {"(R)econ ", " - reconciles the account against a bank statement"},
    {"(I)mport", " - verifies and adds entries from a bank statement file"},
    {"(U)ndo  ", " - takes back the last change made since the program started"},
    {"(L)ist  ", " - shows the entries with their running balance"},
};

/// The five pages in the order they are shown; the last one's prompt only ends the help.
inline constexpr HelpPage kHelpPages[] = {
    {"MAIN MENU OPTIONS:", kMainMenuLines, " Page 1 of 5 - Hit [spacebar] for next ... (Q=QUIT) "},
    {"MOVING AROUND", kMovingAroundLines, " Page 2 of 5 - Hit [spacebar] for next ... (Q=QUIT) "},
    {"FUNCTIONS", kFunctionLines, " Page 3 of 5 - Hit [spacebar] for next ... (Q=QUIT) "},
    {"FUNCTIONS (cont'd)", kMoreFunctionLines,
     " Page 4 of 5 - Hit [spacebar] for next ... (Q=QUIT) "},
    {"MORE FUNCTIONS", kAddedFunctionLines, " Page 5 of 5 - Hit [spacebar] to return."},
};

}  // namespace kavel
