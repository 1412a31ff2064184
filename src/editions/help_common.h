// Help texts and pieces of help texts that read the same in both editions.
// They are string literals so that each edition's table can join them with
// its own wording at compile time. Box texts: "%%" shows as '%', lines end
// in "\n\r" and start with one space.
#pragma once

// The usage text of the command line (standard output, "\n" line ends).
#define HELP_USAGE(game, program, path)                                                                                \
    "\n"                                                                                                               \
    "Saved game editor for " game ".\n"                                                                                \
    "\n"                                                                                                               \
    "Usage: " program " [game_path | game_number][/? | /H]\n"                                                          \
    "\n"                                                                                                               \
    "game_path\tPath to saved game files.\n"                                                                           \
    "game_number\tNumber of saved game (1 to 10, inclusive).\n"                                                        \
    "/?|/H\t\tDisplays this help message.\n"                                                                           \
    "\n"                                                                                                               \
    "The default game path is taken from the " program ".CFG file if it exists;\n"                                     \
    "otherwise the path is assumed to be " path "\n"                                                                   \
    "\n"                                                                                                               \
    "If neither the game path nor number are specified, a menu will be\n"                                              \
    "presented allowing you to choose the saved game you wish to edit.\n"

// Keys of the base layout editor.
#define HELP_BASE_KEYS                                                                                                 \
    "   Tab       Switch between the facility list and the base grid;\n\r"                                             \
    "             in the list the Left and Right arrows do the same.\n\r"                                              \
    "   Arrows    Select a facility in the list, or move the grid cursor.\n\r"                                         \
    "   Home/End  First/last facility, or first/last cell of the grid.\n\r"                                            \
    "   Spacebar  Place the selected facility at the grid cursor; a left\n\r"                                          \
    "             click on a cell of the grid does the same.\n\r"                                                      \
    "   Alt-N     Change the base name.\n\r"                                                                           \
    "   Alt-C     Copy this base and its stores to other bases.\n\r"                                                   \
    "   Alt-I     Edit the base's General Stores.\n\r"                                                                 \
    "   PgUp/PgDn Previous/next base.\n\r"                                                                             \
    "   Enter     Done.\n\r"                                                                                           \
    "   Esc       Abort.\n\r"

// Keys of the record forms: moving between fields.
#define HELP_FORM_FIELD_KEYS                                                                                           \
    "   Tab       Next field; Down arrow too, except that in a list\n\r"                                               \
    "             field it opens the list of choices.\n\r"                                                             \
    "   Shift-Tab Previous field; Up arrow too.\n\r"                                                                   \
    "   Alt-x     Go to the field whose name has the letter x highlighted.\n\r"                                        \
    "   Mouse     Left-click the name of a field to go to it.\n\r"

// Keys of the forms that page through records.
#define HELP_FORM_PAGE_KEYS "   PgUp/PgDn Keep the changes and show the previous/next record.\n\r"

// Keys that end a form, and help; the last line has no line end.
#define HELP_FORM_END_KEYS                                                                                             \
    "   Enter     Accept the changes.\n\r"                                                                             \
    "   Esc       Abort (a right-click does the same).\n\r"                                                            \
    "   F1        Help on the field; press F1 in the help for the editing\n\r"                                         \
    "             keys."

// Where the game's own location file tells the references, they are exact.
#define HELP_LOCATION_NOTE                                                                                             \
    " When the saved game's location file (LOC.DAT) is present and intact,\n\r"                                        \
    " the assignments are read from it and are exact."

// The macro supplies a string literal and nothing else: no comma and no final line end, so the
// table that uses it puts the comma after the name. A double line feed before the carriage return
// leaves one blank row, as after "Enter.", because the first feed ends the line and the second
// skips a row. Body lines are joined by a backslash at the line end, so a comment started with two
// slashes inside the body would swallow the lines after it, and a backslash lost in the middle
// would cut the text short.
#define HELP_SELECT_GAME                                                                                               \
    " Use the arrow keys, Spacebar, Home, End, PgUp or PgDn\n\r"                                                       \
    " keys to select the game you wish to edit, then press\n\r"                                                        \
    " Enter.\n\n\r"                                                                                                    \
    " Alternatively, type the highlighted number to choose a\n\r"                                                      \
    " particular game to edit.\n\n\r"                                                                                  \
    " (battle) marks a game saved in the middle of a battle:\n\r"                                                      \
    " when the battle ends, the game may undo changes made\n\r"                                                        \
    " here to the soldiers taking part.\n\n\r"                                                                         \
    " MOUSE USERS:  A left-click is the same as pressing Enter;\n\r"                                                   \
    "               a right-click is the same as pressing Esc."

// Box text for the topic help_game_name, index 3 of the help table. The name holds text alone, so
// a table entry must still add its comma: without one the compiler would join this text to the
// next entry's, and the later texts would move down one topic with no error. The last line has no
// line end, like that of HELP_SELECT_GAME, so a text appended after it has to begin with its own
// "\n\r". The apostrophe needs no escape inside a string literal, whereas a double quote would.
#define HELP_GAME_NAME                                                                                                 \
    " Enter the new saved game name, which may contain any\n\r"                                                        \
    " alphanumeric characters you wish.\n\n\r"                                                                         \
    " Note that you will not be able to modify the saved\n\r"                                                          \
    " game's date and time."

// Both lines are prose, so they start with one space; the key lists elsewhere in this header start
// with three to set the key names in from the text. The rule about characters is wording for the
// user and restricts nothing by itself, so whatever the name field accepts has to be kept in step
// with it by hand.
#define HELP_BASE_NAME                                                                                                 \
    " Simply type in the new name of the base.\n\r"                                                                    \
    " You may only enter alphanumeric characters."

// The stores page has its own key list instead of the HELP_FORM_ pieces, because the same keys act
// differently here: Tab changes the column, not the field, and PgUp/PgDn turn pages of items, not
// records. The limits, 32000 of an item and 255 of a kind of staff in a base, and 255 of an item
// in a ship, are plain words in the text, so changing a limit in the editor means changing them
// here too. The greyed items are the unidentified ones, which edition.h says have a name starting
// with '<' in inv_name. The double feed after Alt-X parts the keys from the prose.
#define HELP_STORES_KEYS                                                                                               \
    "   Up/Down   Previous/next item.\n\r"                                                                             \
    "   Tab       Other column; Shift-Tab, Left and Right do the same.\n\r"                                            \
    "   Home/End  First/last item of this page.\n\r"                                                                   \
    "   PgUp/PgDn Previous/next page.\n\r"                                                                             \
    "   Spacebar  Edit the highlighted count (or left-click an item).\n\r"                                             \
    "   Enter     Accept the changes.\n\r"                                                                             \
    "   Escape    Cancel.\n\r"                                                                                         \
    "   Alt-M     Set this item to its maximum.\n\r"                                                                   \
    "   Alt-X     Set all items to their maximum.\n\n\r"                                                               \
    " A base holds up to 32000 of each item and up to 255 of each kind\n\r"                                            \
    " of staff; a ship carries up to 255 of each item.\n\n\r"                                                          \
    " Greyed items have not been positively identified, but may be\n\r"                                                \
    " edited anyway."

// One line needs no "\n\r", since nothing follows it in the box. It can be shared because it names
// neither soldiers nor aquanauts; the appearance text, which speaks of aquanauts, stands in the
// edition's own table instead. The letters M and F are the choices the user is told to select, so
// they have to match what the field offers.
#define HELP_GENDER " The usual two varieties -- select either M or F."

// The upper bound is 150 here but 160 in HELP_PSI_SKILL, so the two texts cannot be merged or
// copied over one another. The range is given as plain numbers: if a percent sign were added it
// would have to be written "%%", since box texts are shown as a format and a single '%' would be
// taken as the start of a conversion.
#define HELP_PSI_STRENGTH                                                                                              \
    " Psi Strength is a measure of native psionic ability and ranges\n\r"                                              \
    " from 0 to 150."

// The ceiling of 160 equals the one the TFTD table's help_statistics gives for base and improved
// values together, while psi strength and the strength rating stop at 150. A change to one of
// these figures therefore does not carry over to the others. The skill is what training gives and
// the strength is the native ability, so the two topics stay apart, at index 17 and index 16 of
// the help table.
#define HELP_PSI_SKILL                                                                                                 \
    " Psi Skill is a measure of psionic ability after training and\n\r"                                                \
    " ranges from 0 to 160."

// The example names are of nobody in particular.
#define HELP_SOLDIER_SEARCH                                                                                            \
    " Use all lower case to perform a case-insensitive search; use\n\r"                                                \
    " mixed-case or all caps to perform a case-sensitive search.\n\r"                                                  \
    " Partial matches are considered valid.\n\n\r"                                                                     \
    " A blank, a digit or any other character that is not a lower-case\n\r"                                            \
    " letter makes the search case-sensitive; an empty search string\n\r"                                              \
    " matches every name.\n\n\r"                                                                                       \
    " With Rafael Ortega, Nadia Torres and Yuki Tanabe on the roster:\n\r"                                             \
    "   or      finds Rafael Ortega and Nadia Torres;\n\r"                                                             \
    "   Or      finds Rafael Ortega only;\n\r"                                                                         \
    "   yuki    finds Yuki Tanabe, but YUKI finds nobody."

// The bounds are those of a signed 32-bit integer, -2 to the power 31 up to 2 to the power 31 less
// 1; one more than 2147483647 no longer fits such a number. A million is typed as 1000000, because
// the text rules out commas. Unlike the money columns of HELP_FACIL_STATS and HELP_DIPLOMACY, the
// amount carries no note that it counts thousands, so a figure from those forms cannot be compared
// with this one as it stands.
#define HELP_FUNDS                                                                                                     \
    " Enter the amount of cash desired (do not use commas).\n\r"                                                       \
    " Valid amounts are -2147483648 to 2147483647."

// HELP_FORM_FIELD_KEYS ends with a line end and can be joined directly to the next piece, but
// HELP_FORM_END_KEYS does not, so the "\n\n\r" after it is needed: the first feed ends the line
// "keys." and the second leaves a blank row. The paging piece is left out, as nothing here speaks
// of records to page through. Descriptions start 10 characters after the start of the field name.
// "HIT%%" with 6 spaces takes 11 in the source but 10 on screen, where "%%" shows as one
// character, so evening out the source would break the column.
#define HELP_FACIL_STATS                                                                                               \
    HELP_FORM_FIELD_KEYS                                                                                               \
    HELP_FORM_END_KEYS "\n\n\r"                                                                                        \
                       " COST/$k   Construction cost, in thousands of dollars.\n\r"                                    \
                       " DAYS      Days it takes to build the facility.\n\r"                                           \
                       " MAINT/$k  Monthly maintenance, in thousands of dollars.\n\r"                                  \
                       " DEFENSE   Defence rating of a defensive facility.\n\r"                                        \
                       " HIT%%      Accuracy of a defensive facility, in percent.\n\n\r"                               \
                       " Permissible values for COST and DEFENSE are 0-32767; the other\n\r"                           \
                       " fields are limited to 0-255.\n\n\r"                                                           \
                       " With every cost and build time set to zero, the game's own base\n\r"                          \
                       " screen becomes a base editor."

// The game's date and difficulty.
#define HELP_GAME_CLOCK                                                                                                \
    HELP_FORM_END_KEYS "\n\n\r"                                                                                        \
                       " The date and time are those the load screen shows; they cannot\n\r"                           \
                       " be changed.  The difficulty is the game's level of play, from\n\r"                            \
                       " Beginner to Superhuman; the game reads it when the saved game is\n\r"                         \
                       " loaded.  A value the game does not use shows as a number and\n\r"                             \
                       " stays as it is unless another level is chosen."

// Money is in thousands: FUNDS 500 means $500,000, and the limit 32767 means $32,767,000. Two
// fields deal with pacts: STATUS 0 is one already signed, while PACT Y announces one for the
// month's end and can still be taken back with N. The totals are a snapshot, so raising a country
// from 500 to 800 leaves them as they were while the form stays open. Descriptions start 11
// characters after the start of the field name, and wrapped lines begin with 12 spaces to meet
// them. The quotes around "pact" are escaped, which makes that source line look longer than it
// shows.
#define HELP_DIPLOMACY                                                                                                 \
    HELP_FORM_FIELD_KEYS                                                                                               \
    HELP_FORM_END_KEYS "\n\n\r"                                                                                        \
                       " STATUS     3=happy, 2=satisfied, 1=unhappy.  0 is a pact signed with\n\r"                     \
                       "            the aliens (no funding): shown \"pact\", not editable, since\n\r"                  \
                       "            1 to 3 is not known to undo it; setting 0 asks first.\n\r"                         \
                       " FUNDS/$k   Funding (x $1000) for next month, 0 to 32767.  Edit it\n\r"                        \
                       "            rather than CHANGE, which the game re-evaluates monthly.\n\r"                      \
                       " CHANGE/$k  Change (x $1000) of the funding last month; may be negative.\n\r"                  \
                       " CAP/$k     The most (x $1000) a monthly raise lifts the funding to,\n\r"                      \
                       "            0 to 32767.\n\r"                                                                   \
                       " PACT       Y: the country signs a pact at the month's end; N stops it.\n\r"                   \
                       " The totals show the values from when the form was opened."
