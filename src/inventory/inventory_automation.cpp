// Automation commands of the inventory:
//   tap-item ITEM            click the bar's slot that shows ITEM
//   tap-cell ITEM            click the open list's cell of ITEM (item list or notebook)
//   expect selected ITEM     the selected item, or "none"
//   expect slots ITEM ...    the filled slots left to right, every page in turn
//                            (no ITEM: an empty bar)
#include <algorithm>

#include "content/item_catalogue.h"
#include "inventory/item_list_obj.h"
#include "inventory/item_manager.h"
#include "inventory/item_view.h"
#include "platform/automation.h"

namespace {

using platform::automation::Result;
using platform::automation::Runner;
using platform::automation::Target;

// Items separated by single spaces, for failure messages. An empty list becomes words, so a
// message never ends in a blank where the items should be.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : " ") + s;
    return out.empty() ? "an empty bar" : out;
}

// Sets out only when the target resolves, and out may still be null if the component is of another
// type. Callers must therefore check the result before they touch the bar.
Result findBar(Runner& r, ItemManager*& out) {
    Target t;
    if (auto res = r.resolve("ItemManager", t); !res.ok) return res;
    out = dynamic_cast<ItemManager*>(t.component);
    return out ? Result::pass() : Result::fail("ItemManager is not an inventory bar");
}

// Searches the items of every page but clicks only on the page being shown. It does not turn pages
// itself: an item on another page fails with both page numbers, so the script must turn the page
// first.
Result tapItem(Runner& r, const std::vector<std::string>& args) {
    if (args.size() != 1) return Result::fail("tap-item needs one item id");
    ItemManager* bar = nullptr;
    if (auto res = findBar(r, bar); !res.ok) return res;
    const auto& items = bar->items();
    auto it = std::find(items.begin(), items.end(), args[0]);
    if (it == items.end()) {
        std::vector<std::string> filled;
        for (const auto& id : items)
            if (id != Const::ITEM_NONE) filled.push_back(id);
        return Result::expected("a slot holding " + args[0], joined(filled));
    }
    const int entry = static_cast<int>(it - items.begin());
    // Entries run on across pages. With 12 slots, entry 14 is on page 14 / 12 = 1, reported as
    // page 2, in slot 14 % 12 = 2.
    const int page = entry / bar->slotCount();
    if (page != bar->page())
        return Result::expected(args[0] + " on the shown page " + std::to_string(bar->page() + 1),
                                "it on page " + std::to_string(page + 1));
    return r.click(bar->itemList[entry % bar->slotCount()], false);
}

Result tapCell(Runner& r, const std::vector<std::string>& args) {
    if (args.size() != 1) return Result::fail("tap-cell needs one item id");
    Target t;
    if (auto res = r.resolve("ItemView", t); !res.ok) return res;
    auto* view = dynamic_cast<ItemView*>(t.component);
    if (!view) return Result::fail("ItemView is not the item overlay");
    // The overlay keeps two sets of cells; view_id decides which one is searched, so a cell of the
    // other list is not found.
    const auto& cells = view->view_id == 1 ? view->suiriObjs : view->itemObjs;
    // Cells stay in the list while hidden, so the name alone is not enough: the cell and its
    // parents must be active too.
    for (ItemListObj* cell : cells)
        if (cell->itemname == args[0] && cell->node().activeInHierarchy()) return r.click(&cell->node(), false);
    return Result::expected("a shown cell of " + args[0], "none");
}

Result expectSelected(Runner& r, const std::vector<std::string>& args) {
    if (args.size() != 1) return Result::fail("expect selected needs ITEM or none");
    ItemManager* bar = nullptr;
    if (auto res = findBar(r, bar); !res.ok) return res;
    // The bar stores no selection as an empty string, which a script could hardly write as an
    // argument, hence the word.
    const std::string got = bar->GetSelectItem().empty() ? "none" : bar->GetSelectItem();
    if (got != args[0]) return Result::expected("selected " + args[0], got);
    return Result::pass();
}

Result expectSlots(Runner& r, const std::vector<std::string>& args) {
    ItemManager* bar = nullptr;
    if (auto res = findBar(r, bar); !res.ok) return res;
    std::vector<std::string> filled;
    for (const auto& id : bar->items())
        if (id != Const::ITEM_NONE) filled.push_back(id);
    // Order and number must both match, but gaps do not count: a bar holding A, an empty slot and
    // B equals the arguments A B.
    if (filled != args) return Result::expected("slots " + joined(args), joined(filled));
    return Result::pass();
}

// The initializer runs during static initialization and registers the four handlers, so no other
// code has to call into this namespace.
const bool registered = [] {
    platform::automation::registerCommand("tap-item", tapItem);
    platform::automation::registerCommand("tap-cell", tapCell);
    platform::automation::registerExpectation("selected", expectSelected);
    platform::automation::registerExpectation("slots", expectSlots);
    return true;
}();

}  // namespace
