// The agreement shown by the agreement dialog: 81 lines for a fixed-pitch font, the
// longest 62 characters, so that no line wraps in the dialog.
#include "LicenceText.h"

#include <string_view>

namespace {

// One text, a line break after each line: split by one loop, where a list of strings
// would construct each line in code of its own (about 3 KB).
constexpr char kText[] =
    "                  LICENSE AGREEMENT\n"
    "1) This agreement is made between Varnok, the maker of the\n"
    "   service program Pavix, and you, the person or company that\n"
    "   installs or uses it. By choosing Accept and going on with\n"
    "   the installation you agree to all of its terms. If you do\n"
    "   not agree, choose Do not accept: the setup then ends its\n"
    "   work without writing anything to your computer or to its\n"
    "   registry.\n"
    "2) Pavix is a service tool for installers of Varnok ZELTRA\n"
    "   security system control panels. It is used to read, change\n"
    "   and store the settings of such panels and to view the\n"
    "   events that a panel has recorded. It is not an alarm\n"
    "   receiving program, it does not watch a panel all the time,\n"
    "   and it must never be used in place of one. Use it only with\n"
    "   panels of the kinds named in its panel definition files.\n"
    "3) Varnok grants you a non-exclusive, non-transferable right\n"
    "   to install the program on the computers of your own company\n"
    "   and to use it for the service of control panels that you\n"
    "   install or maintain for your customers. The right is given\n"
    "   for the time that this agreement lasts and covers the\n"
    "   versions of the program that Varnok delivers to you. Each\n"
    "   person who services panels for you may use the program on\n"
    "   any of those computers.\n"
    "4) The program may be used only as this agreement allows. In\n"
    "   particular you may not:\n"
    "    a) copy the program except for one backup copy that you\n"
    "       keep for the purposes of this agreement and mark with\n"
    "       the name of Varnok,\n"
    "    b) decompile, disassemble or in any other way try to find\n"
    "       the source code of the program, or change it, except\n"
    "       where the law that applies to you permits this in spite\n"
    "       of this agreement,\n"
    "    c) give the program, its access data or the service\n"
    "       passwords of the control panels to persons who do not\n"
    "       work for your company or who have not been trained to\n"
    "       service the panels.\n"
    "5) You may not rent, lease, sell or lend the program, and you\n"
    "   may not remove or change any notice of ownership shown by\n"
    "   it or contained in its files. You may not sell or give away\n"
    "   settings files made with the program as a product of your\n"
    "   own. Settings made for one customer belong to that customer\n"
    "   and must be kept confidential.\n"
    "6) The program, its help files, its language modules and the\n"
    "   panel definition files remain the property of Varnok. This\n"
    "   agreement gives you no title to them and no right to any\n"
    "   trade mark or name of Varnok or of its partners. All rights\n"
    "   that this agreement does not give you expressly stay with\n"
    "   Varnok.\n"
    "7) Settings written to a control panel take effect at once.\n"
    "   You are responsible for checking that the panel and every\n"
    "   device connected to it work as intended after each change,\n"
    "   and for keeping a copy of the settings of the panel before\n"
    "   you change them. Test the alarm paths with the monitoring\n"
    "   station after every service visit, and tell the user of the\n"
    "   panel about every change that you made to its settings.\n"
    "8) The program is supplied as it is. Varnok does not promise\n"
    "   that it is free of errors, that it runs without breaks on\n"
    "   every computer, or that it suits a purpose other than the\n"
    "   one described in point 2. Varnok may publish new versions\n"
    "   but is not obliged to do so. Support is given only under a\n"
    "   separate service contract with Varnok or one of its\n"
    "   dealers.\n"
    "9) To the extent that the law allows, Varnok is not liable for\n"
    "   any loss of data, loss of profit, damage to equipment or\n"
    "   other damage caused by the use of the program or by the\n"
    "   inability to use it, even when Varnok was told that such\n"
    "   damage may occur. Where liability cannot be excluded, it is\n"
    "   limited to the price paid for the program.\n"
    "10) This agreement ends at once if you break any of its terms.\n"
    "   When it ends you must stop using the program and remove\n"
    "   every copy of it, together with its help files and language\n"
    "   modules, from all of your computers. Points 6, 9 and 11\n"
    "   stay in force after the end of the agreement. Varnok may\n"
    "   ask you to confirm in writing that all copies have been\n"
    "   removed.\n"
    "11) This agreement is governed by the law of the country in\n"
    "   which Varnok has its seat. Any dispute arising from it will\n"
    "   be settled by the court competent for that seat. If one\n"
    "   term of this agreement is found invalid, the other terms\n"
    "   remain in force. Changes to this agreement are valid only\n"
    "   when made in writing and signed by Varnok.\n";

}  // namespace

const std::vector<std::string>& LicenceText() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> split;
        for (std::string_view rest = kText; !rest.empty();) {
            const std::size_t end = rest.find('\n');
            split.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        return split;
    }();
    return lines;
}
