// The game's fixed vocabulary of things: item ids, the three ordered item
// lists, clue test, stage titles, hints and the item and clue texts.
// The lists and ids are code because stage logic depends on their exact
// order; every text comes from assets/content/items/ (see item_texts.h).
#pragma once

#include <string>
#include <vector>

namespace Const {

// Marks an empty inventory slot.
inline constexpr char ITEM_NONE[] = "ITEM_NONE";

// Item ids: "item_" + two digits below 100, three digits from 100 on.
// Char arrays rather than std::string so they are usable in any static
// initialiser without ordering worries.
inline constexpr char ITEM_01[] = "item_01";
inline constexpr char ITEM_02[] = "item_02";
inline constexpr char ITEM_03[] = "item_03";
inline constexpr char ITEM_04[] = "item_04";
inline constexpr char ITEM_05[] = "item_05";
inline constexpr char ITEM_06[] = "item_06";
inline constexpr char ITEM_07[] = "item_07";
inline constexpr char ITEM_08[] = "item_08";
inline constexpr char ITEM_09[] = "item_09";
inline constexpr char ITEM_10[] = "item_10";
inline constexpr char ITEM_11[] = "item_11";
inline constexpr char ITEM_12[] = "item_12";
inline constexpr char ITEM_13[] = "item_13";
inline constexpr char ITEM_14[] = "item_14";
inline constexpr char ITEM_15[] = "item_15";
inline constexpr char ITEM_16[] = "item_16";
inline constexpr char ITEM_17[] = "item_17";
inline constexpr char ITEM_18[] = "item_18";
inline constexpr char ITEM_19[] = "item_19";
inline constexpr char ITEM_20[] = "item_20";
inline constexpr char ITEM_21[] = "item_21";
inline constexpr char ITEM_22[] = "item_22";
inline constexpr char ITEM_23[] = "item_23";
inline constexpr char ITEM_24[] = "item_24";
inline constexpr char ITEM_25[] = "item_25";
inline constexpr char ITEM_26[] = "item_26";
inline constexpr char ITEM_27[] = "item_27";
inline constexpr char ITEM_28[] = "item_28";
inline constexpr char ITEM_29[] = "item_29";
inline constexpr char ITEM_30[] = "item_30";
inline constexpr char ITEM_31[] = "item_31";
inline constexpr char ITEM_32[] = "item_32";
inline constexpr char ITEM_33[] = "item_33";
inline constexpr char ITEM_34[] = "item_34";
inline constexpr char ITEM_35[] = "item_35";
inline constexpr char ITEM_36[] = "item_36";
inline constexpr char ITEM_37[] = "item_37";
inline constexpr char ITEM_38[] = "item_38";
inline constexpr char ITEM_39[] = "item_39";
inline constexpr char ITEM_40[] = "item_40";
inline constexpr char ITEM_41[] = "item_41";
inline constexpr char ITEM_42[] = "item_42";
inline constexpr char ITEM_43[] = "item_43";
inline constexpr char ITEM_44[] = "item_44";
inline constexpr char ITEM_45[] = "item_45";
inline constexpr char ITEM_46[] = "item_46";
inline constexpr char ITEM_47[] = "item_47";
inline constexpr char ITEM_48[] = "item_48";
inline constexpr char ITEM_49[] = "item_49";
inline constexpr char ITEM_50[] = "item_50";
inline constexpr char ITEM_51[] = "item_51";
inline constexpr char ITEM_52[] = "item_52";
inline constexpr char ITEM_53[] = "item_53";
inline constexpr char ITEM_54[] = "item_54";
inline constexpr char ITEM_55[] = "item_55";
inline constexpr char ITEM_56[] = "item_56";
inline constexpr char ITEM_57[] = "item_57";
inline constexpr char ITEM_58[] = "item_58";
inline constexpr char ITEM_59[] = "item_59";
inline constexpr char ITEM_60[] = "item_60";
inline constexpr char ITEM_61[] = "item_61";
inline constexpr char ITEM_62[] = "item_62";
inline constexpr char ITEM_63[] = "item_63";
inline constexpr char ITEM_64[] = "item_64";
inline constexpr char ITEM_65[] = "item_65";
inline constexpr char ITEM_66[] = "item_66";
inline constexpr char ITEM_67[] = "item_67";
inline constexpr char ITEM_68[] = "item_68";
inline constexpr char ITEM_69[] = "item_69";
inline constexpr char ITEM_70[] = "item_70";
inline constexpr char ITEM_71[] = "item_71";
inline constexpr char ITEM_72[] = "item_72";
inline constexpr char ITEM_73[] = "item_73";
inline constexpr char ITEM_74[] = "item_74";
inline constexpr char ITEM_75[] = "item_75";
inline constexpr char ITEM_76[] = "item_76";
inline constexpr char ITEM_77[] = "item_77";
inline constexpr char ITEM_78[] = "item_78";
inline constexpr char ITEM_79[] = "item_79";
inline constexpr char ITEM_80[] = "item_80";
inline constexpr char ITEM_81[] = "item_81";
inline constexpr char ITEM_82[] = "item_82";
inline constexpr char ITEM_83[] = "item_83";
inline constexpr char ITEM_84[] = "item_84";
inline constexpr char ITEM_85[] = "item_85";
inline constexpr char ITEM_86[] = "item_86";
inline constexpr char ITEM_87[] = "item_87";
inline constexpr char ITEM_88[] = "item_88";
inline constexpr char ITEM_89[] = "item_89";
inline constexpr char ITEM_90[] = "item_90";
inline constexpr char ITEM_91[] = "item_91";
inline constexpr char ITEM_92[] = "item_92";
inline constexpr char ITEM_93[] = "item_93";
inline constexpr char ITEM_94[] = "item_94";
inline constexpr char ITEM_95[] = "item_95";
inline constexpr char ITEM_96[] = "item_96";
inline constexpr char ITEM_97[] = "item_97";
inline constexpr char ITEM_98[] = "item_98";
inline constexpr char ITEM_99[] = "item_99";
inline constexpr char ITEM_100[] = "item_100";
inline constexpr char ITEM_101[] = "item_101";
inline constexpr char ITEM_102[] = "item_102";
inline constexpr char ITEM_103[] = "item_103";

// Description shown in the pick-up pop-up and the item zoom; "" when the id has none.
std::string GetItemDesc(const std::string& item_TAG);
// "【推理の手がかり No.N】\n" + clue name; "" for ids without a clue name.
std::string GetSuiriName(const std::string& item_TAG);
// The clue name alone, as the battle's evidence panel shows it; "" when none.
std::string GetSuiriName_Buttle(const std::string& item_TAG);
// The clue body shown in the notebook; "" when none.
std::string GetSuiriDesc(const std::string& item_TAG);

}  // namespace Const

namespace Util {

// Inventory order (47 ids): the bar when rebuilt from held flags, and the item list view.
const std::vector<std::string>& ItemList();
// Deduction clues in notebook order (18 ids).
const std::vector<std::string>& SuiriList();
// Evidence offered in the deduction battle, in bar order (12 ids).
const std::vector<std::string>& ButtleItemList();

// True when the id is one of SuiriList (exact comparison).
bool isSuiriItem(const std::string& item_name);

// Play-mode bar title of stage 1..10; "" for any other number.
std::string GetStageTitle(int stage);

// Hint text of stage st (1..10): id 1..4 pick that hint, any other id the
// fifth. "" for an unknown stage. Writes the debug line "GetHint:<st> id:<id>".
std::string GetHint(int st, int id);

}  // namespace Util
