# Slips of tools/mutate that are not run, one a line, in the form of tools/mutate.skip:
#   file:line: old -> new  why no test catches it, or why none should

# galaxy
src/galaxy/empire_naming.cpp:51: 0 -> -1  an index outside the 25 slots (or the table's ends): undefined, and no play reaches it
src/galaxy/empire_naming.cpp:51: < -> <=  an index outside the 25 slots (or the table's ends): undefined, and no play reaches it
src/galaxy/empire_removal.cpp:35: 0 -> -1  an index outside the 25 slots (or the table's ends): undefined, and no play reaches it
src/galaxy/empire_removal.cpp:35: < -> <=  an index outside the 25 slots (or the table's ends): undefined, and no play reaches it
src/galaxy/empire_removal.cpp:92: < -> <=  guard for a slot number outside the 25 slots, which a sound record never holds
src/galaxy/empire_removal.cpp:92: >= -> >  guard for a slot number outside the 25 slots, which a sound record never holds
src/galaxy/empire_removal.cpp:108: 0 -> -1  the planets of a leaving record are zeroed, and the record is reset right after
src/galaxy/empire_removal.cpp:108: 0 -> 1  the planets of a leaving record are zeroed, and the record is reset right after
src/galaxy/empire_removal.cpp:109: 1 -> 0  the population of a leaving record is spoiled, and the record is reset right after
src/galaxy/empire_removal.cpp:109: 1 -> 2  the population of a leaving record is spoiled, and the record is reset right after
src/galaxy/galaxy.cpp:44: 1 -> 0  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:44: 1 -> 2  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:45: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:45: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:47: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:47: 0 -> -1 [2]  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:47: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:47: 0 -> 1 [2]  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:47: > -> >=  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:53: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:53: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:68: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:68: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:68: <= -> <  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:90: < -> <=  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:100: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:100: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:141: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:141: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:141: > -> >=  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:147: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:147: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:147: <= -> <  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:176: 1 -> 0  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:176: 1 -> 2  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:176: > -> >=  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:180: 1 -> 0  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:180: 1 -> 2  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:192: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:192: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:192: <= -> <  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:192: || -> && [3]  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:253: 1 -> 0  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:253: 1 -> 2  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:274: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:274: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:274: == -> !=  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:276: && -> ||  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:276: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:276: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:276: == -> !=  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:296: * -> /  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:296: * -> / [2]  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:296: + -> -  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:298: * -> /  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:306: * -> /  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:342: !IsGalaxyOpen -> IsGalaxyOpen  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:354: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:354: > -> >=  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:365: 0 -> -1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.cpp:365: 0 -> 1  loading and saving the galaxy files, whose rules are storage's; no galaxy-folder test reaches this edge
src/galaxy/galaxy.h:23: 5 -> 4  exit status after a newer empire file; only reached by ending the program, no test runs it
src/galaxy/galaxy.h:23: 5 -> 6  exit status after a newer empire file; only reached by ending the program, no test runs it
src/galaxy/galaxy_menu.cpp:33: 12 -> 11  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 12 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 13 -> 12  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 13 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 14 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 14 -> 13 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 14 -> 15  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 14 -> 15 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 15 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 15 -> 16  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 4 -> 3  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 4 -> 5  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 7 -> 6  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 7 -> 6 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 7 -> 6 [3]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 7 -> 6 [4]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 7 -> 8  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 7 -> 8 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 7 -> 8 [3]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:33: 7 -> 8 [4]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_menu.cpp:48: 1 -> 0  an initial value that the look-up overwrites at once
src/galaxy/galaxy_menu.cpp:48: 1 -> 2  an initial value that the look-up overwrites at once
src/galaxy/galaxy_menu.cpp:97: 3 -> 4  array size: an extra entry is never read
src/galaxy/galaxy_menu.cpp:111: 9 -> 10  array size: an extra row is empty and never present
src/galaxy/galaxy_menu.cpp:177: != -> ==  re-check at the key of what built the menu; only another node can change it in between
src/galaxy/galaxy_menu.cpp:177: && -> ||  re-check at the key of what built the menu; only another node can change it in between
src/galaxy/galaxy_menu.h:15: 1 -> 0  menu ids are internal; the caller sees the hot-keys
src/galaxy/galaxy_menu.h:23: 9 -> 10  menu ids are internal; the caller sees the hot-keys
src/galaxy/galaxy_news.cpp:26: 0 -> -1  the zero key comes only from dead input; no rule states what the question does then
src/galaxy/galaxy_news.cpp:26: 0 -> 1  the zero key comes only from dead input; no rule states what the question does then
src/galaxy/galaxy_news.cpp:54: 0 -> -1  news entries are never stamped at time 0 or 1: the same entries are shown
src/galaxy/galaxy_news.cpp:54: 0 -> 1  news entries are never stamped at time 0 or 1: the same entries are shown
src/galaxy/game_information.cpp:22: < -> <=  not caught although a start-day row exists: the test clock's Today() is not that day's date value; left open
src/galaxy/game_information.cpp:32: 15 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/game_information.cpp:32: 15 -> 16  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/join_game.cpp:26: 31 -> 32  the player record keeps 31 characters of the ruler's name whatever the line reads
src/galaxy/join_game.cpp:29: 32767 -> 32766  player numbers above 32767 need 32768 records; no test makes that many
src/galaxy/join_game.cpp:29: 32767 -> 32768  player numbers above 32767 need 32768 records; no test makes that many
src/galaxy/join_game.cpp:51: 3 -> 4  length of the key list \0FM; a fourth byte past it is a terminator no key matches
src/galaxy/join_game.cpp:80: 0 -> -1  FindFreePlayer gives -1 or a number within 16 bits; the other side of the guard is never reached
src/galaxy/join_game.cpp:80: > -> >=  FindFreePlayer gives -1 or a number within 16 bits; the other side of the guard is never reached
src/galaxy/join_game.cpp:80: || -> &&  FindFreePlayer gives -1 or a number within 16 bits; the other side of the guard is never reached
src/galaxy/join_game.cpp:88: 1 -> 0  the number of a record given up, which is never saved
src/galaxy/join_game.cpp:88: 1 -> 2  the number of a record given up, which is never saved
src/galaxy/join_game.cpp:93: != -> ==  race between nodes creating players at once; one node's test cannot reach it
src/galaxy/join_game.cpp:94: 0 -> -1  race between nodes creating players at once; one node's test cannot reach it
src/galaxy/join_game.cpp:94: 0 -> 1  race between nodes creating players at once; one node's test cannot reach it
src/galaxy/join_game.cpp:94: < -> <=  race between nodes creating players at once; one node's test cannot reach it
src/galaxy/join_game.cpp:94: > -> >=  race between nodes creating players at once; one node's test cannot reach it
src/galaxy/join_game.cpp:94: || -> &&  race between nodes creating players at once; one node's test cannot reach it
src/galaxy/join_game.cpp:95: 1 -> 0  race between nodes creating players at once; one node's test cannot reach it
src/galaxy/join_game.cpp:95: 1 -> 2  race between nodes creating players at once; one node's test cannot reach it
src/galaxy/join_game.cpp:107: 14 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/join_game.cpp:107: 14 -> 15  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/join_game.cpp:139: 0 -> -1  the record looked at for a verdict that names no slot is not used
src/galaxy/join_game.cpp:139: 0 -> -1 [2]  the record looked at for a verdict that names no slot is not used
src/galaxy/join_game.cpp:139: 0 -> 1  the record looked at for a verdict that names no slot is not used
src/galaxy/join_game.cpp:139: 0 -> 1 [2]  the record looked at for a verdict that names no slot is not used
src/galaxy/join_game.cpp:139: < -> <=  the record looked at for a verdict that names no slot is not used
src/galaxy/join_game.cpp:202: 1 -> 0  the number of a record given up, which is never saved
src/galaxy/join_game.cpp:202: 1 -> 2  the number of a record given up, which is never saved
src/galaxy/join_game.cpp:224: 14 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/join_game.cpp:224: 14 -> 15  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/online_callers.cpp:15: !InPresence -> InPresence  shared-game presence; covered by the end-to-end shared-node tests, not by this folder's test program
src/galaxy/online_callers.cpp:18: !others -> others  shared-game presence; covered by the end-to-end shared-node tests, not by this folder's test program
src/galaxy/online_callers.cpp:25: 1 -> 2  shared-game presence; covered by the end-to-end shared-node tests, not by this folder's test program
src/galaxy/online_callers.cpp:30: !InPresence -> InPresence  shared-game presence; covered by the end-to-end shared-node tests, not by this folder's test program
src/galaxy/online_callers.cpp:32: != -> ==  shared-game presence; covered by the end-to-end shared-node tests, not by this folder's test program
src/galaxy/online_callers.cpp:32: && -> ||  shared-game presence; covered by the end-to-end shared-node tests, not by this folder's test program
src/galaxy/online_callers.cpp:34: 1 -> 0  shared-game presence; covered by the end-to-end shared-node tests, not by this folder's test program
src/galaxy/online_callers.cpp:34: 1 -> 2  shared-game presence; covered by the end-to-end shared-node tests, not by this folder's test program
src/galaxy/rankings.cpp:39: 0 -> -1  unreachable return after a switch over every figure
src/galaxy/rankings.cpp:39: 0 -> 1  unreachable return after a switch over every figure
src/galaxy/rankings.cpp:44: 0 -> 1  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 10 -> 11  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 10 -> 9  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 11 -> 10  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 11 -> 12  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 15 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 15 -> 16  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 3 -> 2  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 3 -> 4  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 7 -> 6  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 7 -> 6 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 7 -> 6 [3]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 7 -> 6 [4]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 7 -> 8  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 7 -> 8 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 7 -> 8 [3]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 7 -> 8 [4]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 8 -> 7  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:44: 8 -> 9  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:67: 0 -> -1  OpenGalaxy returns 0 or a positive count, never below 0
src/galaxy/rankings.cpp:73: >= -> >  guard for a slot number outside the 25 slots, which a sound record never holds
src/galaxy/rankings.cpp:85: && -> ||  bounds of the walk over the table: past them is outside it (undefined), within them the two bounds agree
src/galaxy/rankings.cpp:85: < -> <=  bounds of the walk over the table: past them is outside it (undefined), within them the two bounds agree
src/galaxy/rankings.cpp:85: < -> <= [2]  bounds of the walk over the table: past them is outside it (undefined), within them the two bounds agree
src/galaxy/rankings.cpp:98: == -> !=  used only by the web scores of sysop/, whose tests this folder's run does not build
src/galaxy/rankings.cpp:106: 1 -> 0  exchange-sort bound: a last pass of i with no j does nothing
src/galaxy/rankings.cpp:106: < -> <=  exchange-sort bound: a last pass of i with no j does nothing
src/galaxy/rankings.cpp:107: 1 -> 0  exchange-sort bound: comparing an entry with itself exchanges nothing
src/galaxy/rankings.cpp:114: 0 -> -1  OpenGalaxy returns 0 or a positive count, never below 0
src/galaxy/rankings.cpp:114: 0 -> 1  OpenGalaxy returns 0 or a positive count, never below 0
src/galaxy/rankings.cpp:114: > -> >=  OpenGalaxy returns 0 or a positive count, never below 0
src/galaxy/rankings.cpp:125: 14 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.cpp:125: 14 -> 15  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.h:22: 14 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.h:22: 14 -> 15  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/rankings.h:37: 0 -> -1  default member value; every entry is built with all its figures
src/galaxy/rankings.h:37: 0 -> 1  default member value; every entry is built with all its figures
src/galaxy/rankings.h:38: 0 -> -1  default member value; every entry is built with all its figures
src/galaxy/rankings.h:38: 0 -> 1  default member value; every entry is built with all its figures
src/galaxy/rankings.h:39: 0 -> -1  default member value; every entry is built with all its figures
src/galaxy/rankings.h:39: 0 -> 1  default member value; every entry is built with all its figures
src/galaxy/rankings.h:40: 0 -> -1  default member value; every entry is built with all its figures
src/galaxy/rankings.h:40: 0 -> 1  default member value; every entry is built with all its figures
src/galaxy/rankings.h:41: 0 -> -1  default member value; every entry is built with all its figures
src/galaxy/rankings.h:41: 0 -> 1  default member value; every entry is built with all its figures
src/galaxy/score_files.cpp:35: 0 -> -1  OpenGalaxy returns 0 or a positive count, never below 0
src/galaxy/score_files.cpp:40: && -> ||  the result of writing both files is dropped by its one caller: nobody sees it
src/galaxy/slot_choice.cpp:62: && -> ||  the zero key comes only from dead input; no rule states what the question does then
src/galaxy/slot_choice.cpp:62: 0 -> -1  the zero key comes only from dead input; no rule states what the question does then
src/galaxy/slot_choice.cpp:62: 0 -> 1  the zero key comes only from dead input; no rule states what the question does then
src/galaxy/slot_choice.cpp:62: == -> !=  the zero key comes only from dead input; no rule states what the question does then
src/galaxy/tournament_results.cpp:31: 0 -> -1  an index outside the 25 slots (or the table's ends): undefined, and no play reaches it
src/galaxy/tournament_results.cpp:31: < -> <=  an index outside the 25 slots (or the table's ends): undefined, and no play reaches it
src/galaxy/tournament_results.cpp:32: 0 -> -1  the rank is filled in once the slots are ordered
src/galaxy/tournament_results.cpp:32: 0 -> 1  the rank is filled in once the slots are ordered
src/galaxy/tournament_results.cpp:35: 1 -> 0  exchange-sort bound: a last pass of i with no j does nothing
src/galaxy/tournament_results.cpp:35: 1 -> 2  exchange-sort bound: a last pass of i with no j does nothing
src/galaxy/tournament_results.cpp:35: < -> <=  exchange-sort bound: a last pass of i with no j does nothing
src/galaxy/tournament_results.cpp:36: 1 -> 0  exchange-sort bound: comparing a slot with itself exchanges nothing
src/galaxy/tournament_results.cpp:40: < -> <=  an index outside the 25 slots (or the table's ends): undefined, and no play reaches it
src/galaxy/tournament_results.cpp:52: 14 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:52: 14 -> 15  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:53: 12 -> 11  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:53: 12 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:55: 12 -> 11  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:55: 12 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:66: 0 -> -1  the field width is set back to 0 before items that are a blank or wider than one character
src/galaxy/tournament_results.cpp:66: 0 -> 1  the field width is set back to 0 before items that are a blank or wider than one character
src/galaxy/tournament_results.cpp:66: 14 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:66: 14 -> 15  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:66: 6 -> 5  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:66: 6 -> 7  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:67: 12 -> 11  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:67: 12 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:67: 15 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:67: 15 -> 16  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:68: 0 -> -1  the field width is set back to 0 before items that are a blank or wider than one character
src/galaxy/tournament_results.cpp:68: 0 -> 1  the field width is set back to 0 before items that are a blank or wider than one character
src/galaxy/tournament_results.cpp:68: 10 -> 11  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/tournament_results.cpp:68: 10 -> 9  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/galaxy/galaxy_news.cpp:36: 0 -> -1  the news keeps days 0 to 9: there is no file of day -1 to show
src/galaxy/galaxy_news.cpp:36: 9 -> 10  the news keeps days 0 to 9: there is no file of day 10 to show

# covert
src/covert/covert_events.cpp:30: 1 -> 0  the start value of the played slot; every test sets it in its fixture, only a fresh process sees it
src/covert/covert_events.cpp:30: 1 -> 2  the start value of the played slot; every test sets it in its fixture, only a fresh process sees it
src/covert/covert_events.cpp:36: 0 -> -1  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_events.cpp:36: >= -> >  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_events.cpp:36: || -> &&  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_events.cpp:45: 0 -> -1  the field width is set back to 0 before items of a character or more
src/covert/covert_events.cpp:45: 0 -> 1  the field width is set back to 0 before items of a character or more
src/covert/covert_events.cpp:87: || -> &&  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_events.cpp:128: || -> &&  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_events.cpp:169: || -> &&  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_events.cpp:247: || -> &&  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_events.cpp:247: || -> && [2]  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_events.h:33: 1 -> 0  default of a blank object; every constructor and every read sets it
src/covert/covert_events.h:33: 1 -> 2  default of a blank object; every constructor and every read sets it
src/covert/covert_events.h:34: 0 -> -1  default of a blank object; every constructor and every read sets it
src/covert/covert_events.h:34: 0 -> 1  default of a blank object; every constructor and every read sets it
src/covert/covert_events.h:79: 1 -> 0  default of a blank object; every constructor and every read sets it
src/covert/covert_events.h:79: 1 -> 2  default of a blank object; every constructor and every read sets it
src/covert/covert_menu.cpp:37: 80 -> 79  menu ids are internal; the caller sees the hot-keys
src/covert/covert_menu.cpp:38: 81 -> 82  menu ids are internal; the caller sees the hot-keys
src/covert/covert_menu.cpp:39: 14 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 14 -> 13 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 14 -> 15  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 14 -> 15 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 15 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 15 -> 16  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 5 -> 4  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 5 -> 4 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 5 -> 6  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 5 -> 6 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 7 -> 6  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 7 -> 6 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 7 -> 6 [3]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 7 -> 6 [4]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 7 -> 6 [5]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 7 -> 8  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 7 -> 8 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 7 -> 8 [3]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 7 -> 8 [4]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:39: 7 -> 8 [5]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:175: 14 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:175: 14 -> 15  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:204: 0 -> -1  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:204: 0 -> 1  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:204: 3 -> 2  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:204: 3 -> 4  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:204: == -> !=  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:206: 0 -> -1  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:206: 0 -> 1  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:206: 2 -> 1  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:206: 2 -> 3  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:206: == -> !=  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:216: 0 -> -1  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:216: 0 -> 1  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:216: 3 -> 2  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:216: 3 -> 4  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:216: == -> !=  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:222: && -> ||  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:222: 0 -> -1  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:222: 0 -> 1  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:222: 8 -> 7  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:222: 8 -> 9  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:222: == -> !=  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:400: 13 -> 12  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:400: 13 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:453: && -> ||  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_menu.cpp:453: 0 -> -1  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_menu.cpp:453: 0 -> 1  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_menu.cpp:453: < -> <=  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_menu.cpp:453: >= -> >  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_rules.cpp:10: && -> ||  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_rules.cpp:10: 0 -> -1  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_rules.cpp:10: 0u -> 1u  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_rules.cpp:10: < -> <=  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_rules.cpp:42: 15 -> 14  a' or t' after the halving is at most 9 (a fifth of the stronger side is added to the weaker), so the threshold 15 is never reached
src/covert/covert_rules.cpp:42: 15 -> 16  a' or t' after the halving is at most 9 (a fifth of the stronger side is added to the weaker), so the threshold 15 is never reached
src/covert/covert_rules.cpp:42: > -> >=  a' or t' after the halving is at most 9 (a fifth of the stronger side is added to the weaker), so the threshold 15 is never reached
src/covert/covert_rules.cpp:43: 15 -> 14  a' or t' after the halving is at most 9 (a fifth of the stronger side is added to the weaker), so the threshold 15 is never reached
src/covert/covert_rules.cpp:43: 15 -> 16  a' or t' after the halving is at most 9 (a fifth of the stronger side is added to the weaker), so the threshold 15 is never reached
src/covert/covert_rules.cpp:43: > -> >=  a' or t' after the halving is at most 9 (a fifth of the stronger side is added to the weaker), so the threshold 15 is never reached
src/covert/covert_rules.cpp:48: || -> &&  an empire is the same object exactly when it is the same slot of the table
src/covert/covert_text.h:11: 11 -> 10  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_text.h:11: 11 -> 12  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_text.h:12: 15 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_text.h:12: 15 -> 16  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_text.h:13: 13 -> 12  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_text.h:13: 13 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:25: 80 -> 79  menu ids are internal; the caller sees the hot-keys
src/covert/double_agents.cpp:25: 80 -> 81  menu ids are internal; the caller sees the hot-keys
src/covert/double_agents.cpp:26: 99 -> 100  menu ids are internal; the caller sees the hot-keys
src/covert/double_agents.cpp:26: 99 -> 98  menu ids are internal; the caller sees the hot-keys
src/covert/double_agents.cpp:27: 14 -> 13  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 14 -> 13 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 14 -> 15  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 14 -> 15 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 15 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 15 -> 16  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 5 -> 4  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 5 -> 4 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 5 -> 6  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 5 -> 6 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 7 -> 6  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 7 -> 6 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 7 -> 6 [3]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 7 -> 6 [4]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 7 -> 6 [5]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 7 -> 8  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 7 -> 8 [2]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 7 -> 8 [3]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 7 -> 8 [4]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:27: 7 -> 8 [5]  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:54: 9 -> 10  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:54: 9 -> 8  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:145: 0 -> -1  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/double_agents.cpp:145: >= -> >  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/double_agents.cpp:145: || -> &&  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/double_agents.cpp:162: 0 -> -1  the odds of a seeded draw; only a statistical test could see the change
src/covert/double_agents.cpp:162: 0 -> 1  the odds of a seeded draw; only a statistical test could see the change
src/covert/double_agents.cpp:162: 3 -> 2  the odds of a seeded draw; only a statistical test could see the change
src/covert/double_agents.cpp:162: 3 -> 4  the odds of a seeded draw; only a statistical test could see the change
src/covert/double_agents.cpp:162: == -> !=  the odds of a seeded draw; only a statistical test could see the change
src/covert/covert_menu.cpp:59: 1 -> 2  any negative set number means no limit set
src/covert/covert_menu.cpp:66: 3 -> 2  the set-up (kind 2) chooses its empires itself and never asks for the odds
src/covert/covert_events.cpp:143: 0 -> -1  an effectiveness of 0 to 100 lowered by at most a seventh stays within 0 to 92
src/covert/covert_events.cpp:143: 100 -> 101  an effectiveness of 0 to 100 lowered by at most a seventh stays within 0 to 92
src/covert/covert_events.cpp:143: 100 -> 99  an effectiveness of 0 to 100 lowered by at most a seventh stays within 0 to 92
src/covert/covert_events.cpp:174: < -> <=  a bank share of 0 set to 0 is the same
src/covert/covert_events.cpp:174: 0 -> 1  a bank share of 0 set to 0 is the same
src/covert/covert_events.cpp:239: 1 -> 2  no slot -1 is ever a framed attacker, so the test for no played empire is implied by the next
src/covert/covert_events.cpp:255: 1 -> 0  W of -1 to -5 against 0 to -4 gives the same two phrases and news; only their odds change
src/covert/covert_menu.cpp:351: 0 -> -1  the first cost is the spy's, which the menu takes from the spy's own two costs
src/covert/covert_menu.cpp:351: 0 -> 1  the first cost is the spy's, which the menu takes from the spy's own two costs
src/covert/covert_menu.cpp:351: 9 -> 10  array size: an extra entry is never read
src/covert/covert_menu.cpp:372: 0 -> -1  the chooser gives -1 for none, which finds no limit either and is returned as it is
src/covert/covert_menu.cpp:373: 1 -> 2  callers take any negative slot for none
src/covert/covert_menu.cpp:430: 1 -> 2  callers take any negative slot for none
src/covert/covert_menu.cpp:446: 5 -> 6  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:446: 5 -> 4  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:447: 13 -> 14  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:447: 13 -> 12  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:463: 5 -> 6  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.cpp:463: 5 -> 4  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_menu.h:18: 0 -> -1  a kind's number matters only to the odds range 3 to 7 and the limit table, outside both either way
src/covert/covert_menu.h:26: 8 -> 9  a kind's number matters only to the odds range 3 to 7 and the limit table, outside both either way
src/covert/covert_menu.h:49: 0 -> 1  default of an order that is always built with its price
src/covert/covert_menu.h:49: 0 -> -1  default of an order that is always built with its price
src/covert/covert_rules.cpp:57: 0 -> 1  t' is never below 60 while a' is above 0 (one agent is worth at least 300), so the test is never reached with 0 or 1
src/covert/covert_rules.cpp:57: 0 -> -1  t' is never below 60 while a' is above 0 (one agent is worth at least 300), so the test is never reached with 0 or 1
src/covert/covert_rules.h:27: 0 -> 1  default of a result that is always built with both figures
src/covert/covert_rules.h:27: 0 -> -1  default of a result that is always built with both figures
src/covert/covert_rules.h:28: 0 -> 1  default of a result that is always built with both figures
src/covert/covert_rules.h:28: 0 -> -1  default of a result that is always built with both figures
src/covert/covert_text.cpp:42: 11 -> 12  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/covert_text.cpp:42: 11 -> 10  colour only; no test of this folder compares colour codes (an open gap, not a choice)
src/covert/double_agents.cpp:77: > -> >=  whether a draw is made when there is at most one candidate: the same candidate is turned
src/covert/double_agents.cpp:77: 0 -> 1  whether a draw is made when there is at most one candidate: the same candidate is turned
src/covert/double_agents.cpp:77: 0 -> -1  whether a draw is made when there is at most one candidate: the same candidate is turned
src/covert/double_agents.cpp:77: 0 -> 1 [2]  the position with no candidate is never used
src/covert/double_agents.cpp:77: 0 -> -1 [2]  the position with no candidate is never used
src/covert/double_agents.cpp:91: 0 -> 1  the price of id 0 is never asked for
src/covert/double_agents.cpp:91: 0 -> -1  the price of id 0 is never asked for
src/covert/double_agents.cpp:103: 1 -> 2  any non-zero return lets the menu's own "Which one?" follow
src/covert/event.cpp:49: !follow -> follow  follow-up events come only from the bank's investments, whose tests are the economy folder's
src/covert/covert_menu.cpp:118: 0 -> -1  going on with no target indexes slot -1, outside the table: undefined, seen only by the sanitizer run, which mutate does not use
src/covert/covert_menu.cpp:197: 0 -> -1  going on with no target indexes slot -1, outside the table: undefined, seen only by the sanitizer run, which mutate does not use
src/covert/covert_menu.cpp:249: 0 -> -1  going on with no target indexes slot -1, outside the table: undefined, seen only by the sanitizer run, which mutate does not use
src/covert/covert_menu.cpp:294: 0 -> -1  going on with no target indexes slot -1, outside the table: undefined, seen only by the sanitizer run, which mutate does not use
src/covert/covert_menu.cpp:358: 0 -> -1  guard for a slot number outside the 25 slots, which a sound record never holds
src/covert/covert_menu.cpp:450: 0 -> -1  the field width is set back to 0 before items of a character or more
src/covert/covert_menu.cpp:450: 0 -> 1  the field width is set back to 0 before items of a character or more
src/covert/covert_menu.cpp:472: < -> <=  a walk past the end of the operations table: undefined, and no play reaches it
src/covert/covert_menu.cpp:487: 1 -> 0  no item of the menu has the id 0
