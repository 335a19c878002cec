// What CraftTweaker 1.12 adds to the script API that neither of its dumps lists: the members
// its own expansions give its types (the dumps name only which types are expanded), and the
// supertypes of its core types (the dumps only hint at them through inherited members). Facts
// of CraftTweaker's public sources, kept here as tables.

#include <QSet>

#include "pack/api.h"

namespace tf::pack {
namespace {

// The kind decides where a row lands and what it becomes. Method and Static rows each add one
// method overload, Method rows to the type's instance members and Static rows to its statics;
// Getter and Setter rows only set a property's accessor flag and type. A Static row with no
// parameters, such as IMaterial's "air" or IDamageSource's "IN_FIRE", is recorded as a
// parameterless static method returning its value type, since there is no separate kind for static
// fields.
enum class K { Method, Static, Getter, Setter };

// One member an expansion adds: the type, the member's name, its kind, its type (a method's
// return type, a property's type), and a method's parameter types separated by commas, "opt "
// in front of an optional one.
struct Expansion {
  // Full dotted name of the type, matched exactly against the keys of api.types; a row whose type
  // the pack does not have is skipped whole.
  const char* type;
  // Name as scripts use it. Rows with the same type and name (statics apart from the rest) fill
  // one member, so the two "transformDamage" rows give one member with two overloads.
  const char* member;
  // A getter and a setter of one property are two rows, and one name may also carry method rows:
  // "isSleeping" has both a Getter row and a Method row, which end up on the same member.
  K kind;
  // Return type for Method and Static rows, property type for Getter and Setter rows; a getter and
  // a setter of one property may differ, as absorptionAmount reads as double and is set as float.
  const char* valueType;
  // Pieces are split on commas only and never trimmed, so there are no spaces after the commas,
  // and "opt " counts only as the exact start of a piece; an empty string gives no parameters, and
  // Getter and Setter rows leave it empty because it is not read for them.
  const char* parameters;
};

// Rows are applied in table order, and the overloads of one member are appended in the order their
// rows appear. When the dump already lists a member with any overload or accessor, every row for
// that member is skipped, so the table fills only members the dump lacks or left empty and never
// merges single overloads into a member the dump has.
constexpr Expansion kExpansions[] = {
    // crafttweaker.item.IIngredient
    {"crafttweaker.item.IIngredient", "onlyDamaged", K::Method, "crafttweaker.item.IIngredient",
     ""},
    {"crafttweaker.item.IIngredient", "onlyDamageAtLeast", K::Method,
     "crafttweaker.item.IIngredient", "int"},
    {"crafttweaker.item.IIngredient", "onlyDamageAtMost", K::Method,
     "crafttweaker.item.IIngredient", "int"},
    {"crafttweaker.item.IIngredient", "onlyDamageBetween", K::Method,
     "crafttweaker.item.IIngredient", "int,int"},
    {"crafttweaker.item.IIngredient", "onlyWithTag", K::Method, "crafttweaker.item.IIngredient",
     "crafttweaker.data.IData"},
    {"crafttweaker.item.IIngredient", "onlyStack", K::Method, "crafttweaker.item.IIngredient",
     "int"},
    {"crafttweaker.item.IIngredient", "transformDamage", K::Method, "crafttweaker.item.IIngredient",
     ""},
    {"crafttweaker.item.IIngredient", "transformDamage", K::Method, "crafttweaker.item.IIngredient",
     "int"},
    {"crafttweaker.item.IIngredient", "transformReplace", K::Method,
     "crafttweaker.item.IIngredient", "crafttweaker.item.IItemStack"},
    {"crafttweaker.item.IIngredient", "transformConsume", K::Method,
     "crafttweaker.item.IIngredient", "int"},
    {"crafttweaker.item.IIngredient", "noReturn", K::Method, "crafttweaker.item.IIngredient", ""},
    {"crafttweaker.item.IIngredient", "giveBack", K::Method, "crafttweaker.item.IIngredient",
     "opt crafttweaker.item.IItemStack"},
    {"crafttweaker.item.IIngredient", "reuse", K::Method, "crafttweaker.item.IIngredient", ""},
    {"crafttweaker.item.IIngredient", "addTooltip", K::Method, "void",
     "crafttweaker.formatting.IFormattedText"},
    {"crafttweaker.item.IIngredient", "addAdvancedTooltip", K::Method, "void",
     "crafttweaker.item.ITooltipFunction"},
    {"crafttweaker.item.IIngredient", "addShiftTooltip", K::Method, "void",
     "crafttweaker.formatting.IFormattedText,opt crafttweaker.formatting.IFormattedText"},
    {"crafttweaker.item.IIngredient", "addShiftTooltip", K::Method, "void",
     "crafttweaker.item.ITooltipFunction,opt crafttweaker.item.ITooltipFunction"},
    {"crafttweaker.item.IIngredient", "clearTooltip", K::Method, "void", ""},
    {"crafttweaker.item.IIngredient", "clearTooltip", K::Method, "void", "bool"},
    {"crafttweaker.item.IIngredient", "removeTooltip", K::Method, "void", "string"},
    {"crafttweaker.item.IIngredient", "removeTooltipLine", K::Method, "void", "int"},
    // string
    {"string", "split", K::Method, "any[]", "string,opt int"},
    {"string", "indexOf", K::Method, "int", "string"},
    {"string", "indexOf", K::Method, "int", "string,int"},
    {"string", "lastIndexOf", K::Method, "int", "string"},
    {"string", "lastIndexOf", K::Method, "int", "string,int"},
    // crafttweaker.block.IBlockState
    {"crafttweaker.block.IBlockState", "getBlockState", K::Static, "crafttweaker.block.IBlockState",
     "string,string[]"},
    // crafttweaker.block.IBlockStateMatcher
    {"crafttweaker.block.IBlockStateMatcher", "create", K::Static,
     "crafttweaker.block.IBlockStateMatcher", "crafttweaker.block.IBlockState[]"},
    // crafttweaker.block.IMaterial
    {"crafttweaker.block.IMaterial", "air", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "anvil", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "barrier", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "cactus", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "cake", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "carpet", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "circuits", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "clay", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "cloth", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "coral", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "craftedSnow", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "dragonEgg", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "fire", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "glass", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "gourd", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "grass", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "ground", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "ice", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "iron", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "lava", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "leaves", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "packedIce", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "piston", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "plants", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "portal", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "redstoneLight", K::Static, "crafttweaker.block.IMaterial",
     ""},
    {"crafttweaker.block.IMaterial", "rock", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "sand", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "snow", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "sponge", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "structureVoid", K::Static, "crafttweaker.block.IMaterial",
     ""},
    {"crafttweaker.block.IMaterial", "tnt", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "vine", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "water", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "web", K::Static, "crafttweaker.block.IMaterial", ""},
    {"crafttweaker.block.IMaterial", "wood", K::Static, "crafttweaker.block.IMaterial", ""},
    // crafttweaker.block.IMobilityFlag
    {"crafttweaker.block.IMobilityFlag", "normal", K::Static, "crafttweaker.block.IMobilityFlag",
     ""},
    {"crafttweaker.block.IMobilityFlag", "destroy", K::Static, "crafttweaker.block.IMobilityFlag",
     ""},
    {"crafttweaker.block.IMobilityFlag", "block", K::Static, "crafttweaker.block.IMobilityFlag",
     ""},
    {"crafttweaker.block.IMobilityFlag", "ignore", K::Static, "crafttweaker.block.IMobilityFlag",
     ""},
    {"crafttweaker.block.IMobilityFlag", "pushOnly", K::Static, "crafttweaker.block.IMobilityFlag",
     ""},
    // crafttweaker.command.ICommandSender
    {"crafttweaker.command.ICommandSender", "sendRichTextMessage", K::Method, "void",
     "crafttweaker.text.ITextComponent"},
    // crafttweaker.damage.IDamageSource
    {"crafttweaker.damage.IDamageSource", "createEntityDamage", K::Static,
     "crafttweaker.damage.IDamageSource", "string,crafttweaker.entity.IEntity"},
    {"crafttweaker.damage.IDamageSource", "createIndirectDamage", K::Static,
     "crafttweaker.damage.IDamageSource",
     "string,crafttweaker.entity.IEntity,crafttweaker.entity.IEntity"},
    {"crafttweaker.damage.IDamageSource", "createMobDamage", K::Static,
     "crafttweaker.damage.IDamageSource", "crafttweaker.entity.IEntityLivingBase"},
    {"crafttweaker.damage.IDamageSource", "createIndirectDamage", K::Static,
     "crafttweaker.damage.IDamageSource",
     "crafttweaker.entity.IEntity,crafttweaker.entity.IEntityLivingBase"},
    {"crafttweaker.damage.IDamageSource", "createPlayerDamage", K::Static,
     "crafttweaker.damage.IDamageSource", "crafttweaker.player.IPlayer"},
    {"crafttweaker.damage.IDamageSource", "createThrownDamage", K::Static,
     "crafttweaker.damage.IDamageSource",
     "crafttweaker.entity.IEntity,opt crafttweaker.entity.IEntity"},
    {"crafttweaker.damage.IDamageSource", "createIndirectMagicDamage", K::Static,
     "crafttweaker.damage.IDamageSource",
     "crafttweaker.entity.IEntity,opt crafttweaker.entity.IEntity"},
    {"crafttweaker.damage.IDamageSource", "createThornsDamage", K::Static,
     "crafttweaker.damage.IDamageSource", "crafttweaker.entity.IEntity"},
    {"crafttweaker.damage.IDamageSource", "createExplosionDamage", K::Static,
     "crafttweaker.damage.IDamageSource", "opt crafttweaker.entity.IEntityLivingBase"},
    {"crafttweaker.damage.IDamageSource", "createOfType", K::Static,
     "crafttweaker.damage.IDamageSource", "string"},
    {"crafttweaker.damage.IDamageSource", "IN_FIRE", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "LIGHTNING_BOLT", K::Static,
     "crafttweaker.damage.IDamageSource", ""},
    {"crafttweaker.damage.IDamageSource", "ON_FIRE", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "LAVA", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "HOT_FLOOR", K::Static,
     "crafttweaker.damage.IDamageSource", ""},
    {"crafttweaker.damage.IDamageSource", "IN_WALL", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "CRAMMING", K::Static,
     "crafttweaker.damage.IDamageSource", ""},
    {"crafttweaker.damage.IDamageSource", "DROWN", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "STARVE", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "CACTUS", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "FALL", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "FLY_INTO_WALL", K::Static,
     "crafttweaker.damage.IDamageSource", ""},
    {"crafttweaker.damage.IDamageSource", "OUT_OF_WORLD", K::Static,
     "crafttweaker.damage.IDamageSource", ""},
    {"crafttweaker.damage.IDamageSource", "GENERIC", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "MAGIC", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "WITHER", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "ANVIL", K::Static, "crafttweaker.damage.IDamageSource",
     ""},
    {"crafttweaker.damage.IDamageSource", "FALLING_BLOCK", K::Static,
     "crafttweaker.damage.IDamageSource", ""},
    {"crafttweaker.damage.IDamageSource", "DRAGON_BREATH", K::Static,
     "crafttweaker.damage.IDamageSource", ""},
    {"crafttweaker.damage.IDamageSource", "FIREWORKS", K::Static,
     "crafttweaker.damage.IDamageSource", ""},
    {"crafttweaker.damage.IDamageSource", "isDamageUnblockable", K::Method, "bool", ""},
    {"crafttweaker.damage.IDamageSource", "damageUnblockable", K::Getter, "bool", ""},
    {"crafttweaker.damage.IDamageSource", "getDamageLocation", K::Method,
     "crafttweaker.world.IVector3d", ""},
    {"crafttweaker.damage.IDamageSource", "damageLocation", K::Getter,
     "crafttweaker.world.IVector3d", ""},
    // crafttweaker.entity.AttributeModifier
    {"crafttweaker.entity.AttributeModifier", "createModifier", K::Static,
     "crafttweaker.entity.AttributeModifier", "string,double,int,opt string"},
    {"crafttweaker.entity.AttributeModifier", "saved", K::Getter, "bool", ""},
    {"crafttweaker.entity.AttributeModifier", "isSaved", K::Method, "bool", ""},
    {"crafttweaker.entity.AttributeModifier", "saved", K::Setter, "bool", ""},
    {"crafttweaker.entity.AttributeModifier", "setSaved", K::Method, "void", "bool"},
    // crafttweaker.entity.IEntity
    {"crafttweaker.entity.IEntity", "uuid", K::Getter, "string", ""},
    {"crafttweaker.entity.IEntity", "getUUID", K::Method, "string", ""},
    {"crafttweaker.entity.IEntity", "boundingBox", K::Getter, "crafttweaker.util.IAxisAlignedBB",
     ""},
    {"crafttweaker.entity.IEntity", "getBoundingBox", K::Method, "crafttweaker.util.IAxisAlignedBB",
     ""},
    {"crafttweaker.entity.IEntity", "boundingBox", K::Setter, "crafttweaker.util.IAxisAlignedBB",
     ""},
    {"crafttweaker.entity.IEntity", "setBoundingBox", K::Method, "void",
     "crafttweaker.util.IAxisAlignedBB"},
    {"crafttweaker.entity.IEntity", "stepHeight", K::Getter, "float", ""},
    {"crafttweaker.entity.IEntity", "getStepHeight", K::Method, "float", ""},
    {"crafttweaker.entity.IEntity", "stepHeight", K::Setter, "float", ""},
    {"crafttweaker.entity.IEntity", "setStepHeight", K::Method, "void", "float"},
    {"crafttweaker.entity.IEntity", "team", K::Setter, "crafttweaker.game.ITeam", ""},
    {"crafttweaker.entity.IEntity", "setTeam", K::Method, "void", "crafttweaker.game.ITeam"},
    {"crafttweaker.entity.IEntity", "removeFromWorld", K::Method, "void", ""},
    {"crafttweaker.entity.IEntity", "doWaterSplashEffect", K::Method, "void", ""},
    {"crafttweaker.entity.IEntity", "updateBlocked", K::Getter, "bool", ""},
    {"crafttweaker.entity.IEntity", "getUpdateBlocked", K::Method, "bool", ""},
    {"crafttweaker.entity.IEntity", "updateBlocked", K::Setter, "bool", ""},
    {"crafttweaker.entity.IEntity", "setUpdateBlocked", K::Method, "void", "bool"},
    {"crafttweaker.entity.IEntity", "inPortal", K::Getter, "bool", ""},
    {"crafttweaker.entity.IEntity", "getInPortal", K::Method, "bool", ""},
    {"crafttweaker.entity.IEntity", "inPortal", K::Setter, "bool", ""},
    {"crafttweaker.entity.IEntity", "setInPortal", K::Method, "void", "bool"},
    {"crafttweaker.entity.IEntity", "portalCounter", K::Getter, "int", ""},
    {"crafttweaker.entity.IEntity", "getPortalCounter", K::Method, "int", ""},
    {"crafttweaker.entity.IEntity", "portalCounter", K::Setter, "int", ""},
    {"crafttweaker.entity.IEntity", "setPortalCounter", K::Method, "void", "int"},
    {"crafttweaker.entity.IEntity", "lastPortalVec", K::Getter, "crafttweaker.world.IVector3d", ""},
    {"crafttweaker.entity.IEntity", "getLastPortalVec", K::Method, "crafttweaker.world.IVector3d",
     ""},
    {"crafttweaker.entity.IEntity", "lastPortalVec", K::Setter, "crafttweaker.world.IVector3d", ""},
    {"crafttweaker.entity.IEntity", "setLastPortalVec", K::Method, "void",
     "crafttweaker.world.IVector3d"},
    {"crafttweaker.entity.IEntity", "lastPortalPos", K::Getter, "crafttweaker.world.IBlockPos", ""},
    {"crafttweaker.entity.IEntity", "getLastPortalPos", K::Method, "crafttweaker.world.IBlockPos",
     ""},
    {"crafttweaker.entity.IEntity", "lastPortalPos", K::Setter, "crafttweaker.world.IBlockPos", ""},
    {"crafttweaker.entity.IEntity", "setLastPortalPos", K::Method, "void",
     "crafttweaker.world.IBlockPos"},
    {"crafttweaker.entity.IEntity", "lastPortalDirection", K::Getter, "crafttweaker.world.IFacing",
     ""},
    {"crafttweaker.entity.IEntity", "getLastPortalDirection", K::Method,
     "crafttweaker.world.IFacing", ""},
    {"crafttweaker.entity.IEntity", "lastPortalDirection", K::Setter, "crafttweaker.world.IFacing",
     ""},
    {"crafttweaker.entity.IEntity", "setLastPortalDirection", K::Method, "void",
     "crafttweaker.world.IFacing"},
    {"crafttweaker.entity.IEntity", "horizontalFacing", K::Getter, "crafttweaker.world.IFacing",
     ""},
    {"crafttweaker.entity.IEntity", "getHorizontalFacing", K::Method, "crafttweaker.world.IFacing",
     ""},
    // crafttweaker.entity.IEntityEquipmentSlot
    {"crafttweaker.entity.IEntityEquipmentSlot", "mainHand", K::Static,
     "crafttweaker.entity.IEntityEquipmentSlot", ""},
    {"crafttweaker.entity.IEntityEquipmentSlot", "offhand", K::Static,
     "crafttweaker.entity.IEntityEquipmentSlot", ""},
    {"crafttweaker.entity.IEntityEquipmentSlot", "feet", K::Static,
     "crafttweaker.entity.IEntityEquipmentSlot", ""},
    {"crafttweaker.entity.IEntityEquipmentSlot", "legs", K::Static,
     "crafttweaker.entity.IEntityEquipmentSlot", ""},
    {"crafttweaker.entity.IEntityEquipmentSlot", "chest", K::Static,
     "crafttweaker.entity.IEntityEquipmentSlot", ""},
    {"crafttweaker.entity.IEntityEquipmentSlot", "head", K::Static,
     "crafttweaker.entity.IEntityEquipmentSlot", ""},
    // crafttweaker.entity.IEntityItem
    {"crafttweaker.entity.IEntityItem", "item", K::Setter, "crafttweaker.item.IItemStack", ""},
    {"crafttweaker.entity.IEntityItem", "setItem", K::Method, "void",
     "crafttweaker.item.IItemStack"},
    // crafttweaker.entity.IEntityLivingBase
    {"crafttweaker.entity.IEntityLivingBase", "isElytraFlying", K::Method, "bool", ""},
    {"crafttweaker.entity.IEntityLivingBase", "isElytraFlying", K::Getter, "bool", ""},
    {"crafttweaker.entity.IEntityLivingBase", "getActiveItemStack", K::Method,
     "crafttweaker.item.IItemStack", ""},
    {"crafttweaker.entity.IEntityLivingBase", "activeItemStack", K::Getter,
     "crafttweaker.item.IItemStack", ""},
    {"crafttweaker.entity.IEntityLivingBase", "isActiveItemStackBlocking", K::Method, "bool", ""},
    {"crafttweaker.entity.IEntityLivingBase", "isActiveItemStackBlocking", K::Getter, "bool", ""},
    {"crafttweaker.entity.IEntityLivingBase", "getActiveHand", K::Method,
     "crafttweaker.entity.IEntityEquipmentSlot", ""},
    {"crafttweaker.entity.IEntityLivingBase", "activeHand", K::Getter,
     "crafttweaker.entity.IEntityEquipmentSlot", ""},
    {"crafttweaker.entity.IEntityLivingBase", "activeHand", K::Setter,
     "crafttweaker.entity.IEntityEquipmentSlot", ""},
    {"crafttweaker.entity.IEntityLivingBase", "setActiveHand", K::Method, "void",
     "crafttweaker.entity.IEntityEquipmentSlot"},
    {"crafttweaker.entity.IEntityLivingBase", "isHandActive", K::Method, "bool", ""},
    {"crafttweaker.entity.IEntityLivingBase", "isHandActive", K::Getter, "bool", ""},
    {"crafttweaker.entity.IEntityLivingBase", "resetActiveHand", K::Method, "void", ""},
    {"crafttweaker.entity.IEntityLivingBase", "stopActiveHand", K::Method, "void", ""},
    {"crafttweaker.entity.IEntityLivingBase", "isSwingInProgress", K::Method, "bool", ""},
    {"crafttweaker.entity.IEntityLivingBase", "isSwingInProgress", K::Getter, "bool", ""},
    {"crafttweaker.entity.IEntityLivingBase", "getSwingProgress", K::Method, "int", ""},
    {"crafttweaker.entity.IEntityLivingBase", "swingProgress", K::Getter, "int", ""},
    {"crafttweaker.entity.IEntityLivingBase", "setSwingProgress", K::Method, "void", "int"},
    {"crafttweaker.entity.IEntityLivingBase", "swingProgress", K::Setter, "int", ""},
    {"crafttweaker.entity.IEntityLivingBase", "attemptTeleport", K::Method, "bool",
     "double,double,double"},
    {"crafttweaker.entity.IEntityLivingBase", "creatureAttribute", K::Getter, "string", ""},
    {"crafttweaker.entity.IEntityLivingBase", "getCreatureAttribute", K::Method, "string", ""},
    {"crafttweaker.entity.IEntityLivingBase", "removePotionEffect", K::Method, "void",
     "crafttweaker.potions.IPotion"},
    {"crafttweaker.entity.IEntityLivingBase", "moveForward", K::Getter, "float", ""},
    {"crafttweaker.entity.IEntityLivingBase", "getMoveForward", K::Method, "float", ""},
    {"crafttweaker.entity.IEntityLivingBase", "moveForward", K::Setter, "float", ""},
    {"crafttweaker.entity.IEntityLivingBase", "setMoveForward", K::Method, "void", "float"},
    {"crafttweaker.entity.IEntityLivingBase", "moveStrafing", K::Getter, "float", ""},
    {"crafttweaker.entity.IEntityLivingBase", "getMoveStrafing", K::Method, "float", ""},
    {"crafttweaker.entity.IEntityLivingBase", "moveStrafing", K::Setter, "float", ""},
    {"crafttweaker.entity.IEntityLivingBase", "setMoveStrafing", K::Method, "void", "float"},
    {"crafttweaker.entity.IEntityLivingBase", "moveVertical", K::Getter, "float", ""},
    {"crafttweaker.entity.IEntityLivingBase", "getMoveVertical", K::Method, "float", ""},
    {"crafttweaker.entity.IEntityLivingBase", "moveVertical", K::Setter, "float", ""},
    {"crafttweaker.entity.IEntityLivingBase", "setMoveVertical", K::Method, "void", "float"},
    {"crafttweaker.entity.IEntityLivingBase", "absorptionAmount", K::Getter, "double", ""},
    {"crafttweaker.entity.IEntityLivingBase", "getAbsorptionAmount", K::Method, "double", ""},
    {"crafttweaker.entity.IEntityLivingBase", "absorptionAmount", K::Setter, "float", ""},
    {"crafttweaker.entity.IEntityLivingBase", "setAbsorptionAmount", K::Method, "void", "float"},
    // crafttweaker.item.IItemDefinition
    {"crafttweaker.item.IItemDefinition", "isArrow", K::Getter, "bool", ""},
    {"crafttweaker.item.IItemDefinition", "isArrow", K::Method, "bool", ""},
    {"crafttweaker.item.IItemDefinition", "setAlwaysEdible", K::Method, "void", ""},
    {"crafttweaker.item.IItemDefinition", "removeDispenserBehavior", K::Method, "void", ""},
    {"crafttweaker.item.IItemDefinition", "addDispenserBehavior", K::Method, "void",
     "crafttweaker.dispenser.IDispenserBehavior,opt "
     "crafttweaker.dispenser.IDispenserSoundFunction"},
    {"crafttweaker.item.IItemDefinition", "addShootingProjectileDispenserBehavior", K::Method,
     "void", "crafttweaker.entity.IEntityDefinition,opt float,opt float"},
    // crafttweaker.item.IItemStack
    {"crafttweaker.item.IItemStack", "isBlock", K::Method, "bool", ""},
    {"crafttweaker.item.IItemStack", "isBlock", K::Getter, "bool", ""},
    {"crafttweaker.item.IItemStack", "addAttributeModifier", K::Method, "void",
     "string,crafttweaker.entity.AttributeModifier,crafttweaker.entity.IEntityEquipmentSlot"},
    {"crafttweaker.item.IItemStack", "maxItemUseDuration", K::Getter, "int", ""},
    {"crafttweaker.item.IItemStack", "getMaxItemUseDuration", K::Method, "int", ""},
    {"crafttweaker.item.IItemStack", "capNBT", K::Getter, "crafttweaker.data.IData", ""},
    {"crafttweaker.item.IItemStack", "getCapNBT", K::Method, "crafttweaker.data.IData", ""},
    {"crafttweaker.item.IItemStack", "withCapNBT", K::Method, "crafttweaker.item.IItemStack",
     "crafttweaker.data.IData"},
    // crafttweaker.liquid.ILiquidStack
    {"crafttweaker.liquid.ILiquidStack", "weight", K::Method,
     "crafttweaker.item.WeightedLiquidStack", "float"},
    // crafttweaker.oredict.IOreDictEntry
    {"crafttweaker.oredict.IOreDictEntry", "weight", K::Method,
     "crafttweaker.oredict.WeightedOreDictEntry", "float"},
    // crafttweaker.player.IPlayer
    {"crafttweaker.player.IPlayer", "bedLocation", K::Getter, "crafttweaker.world.IBlockPos", ""},
    {"crafttweaker.player.IPlayer", "getBedLocation", K::Method, "crafttweaker.world.IBlockPos",
     ""},
    {"crafttweaker.player.IPlayer", "fishHook", K::Getter, "crafttweaker.entity.IEntityFishHook",
     ""},
    {"crafttweaker.player.IPlayer", "getFishHook", K::Method, "crafttweaker.entity.IEntityFishHook",
     ""},
    {"crafttweaker.player.IPlayer", "inventoryContainer", K::Getter,
     "crafttweaker.container.IContainer", ""},
    {"crafttweaker.player.IPlayer", "getInventoryContainer", K::Method,
     "crafttweaker.container.IContainer", ""},
    {"crafttweaker.player.IPlayer", "sendRichTextStatusMessage", K::Method, "void",
     "crafttweaker.text.ITextComponent,opt bool"},
    {"crafttweaker.player.IPlayer", "isSleeping", K::Getter, "bool", ""},
    {"crafttweaker.player.IPlayer", "isSleeping", K::Method, "bool", ""},
    {"crafttweaker.player.IPlayer", "isFullyAsleep", K::Getter, "bool", ""},
    {"crafttweaker.player.IPlayer", "isFullyAsleep", K::Method, "bool", ""},
    {"crafttweaker.player.IPlayer", "sleepTimer", K::Getter, "int", ""},
    {"crafttweaker.player.IPlayer", "getSleepTimer", K::Method, "int", ""},
    {"crafttweaker.player.IPlayer", "spectator", K::Getter, "bool", ""},
    {"crafttweaker.player.IPlayer", "isSpectator", K::Method, "bool", ""},
    // crafttweaker.potions.IPotionType
    {"crafttweaker.potions.IPotionType", "fromString", K::Static,
     "crafttweaker.potions.IPotionType", "string"},
    // crafttweaker.text.ITextComponent
    {"crafttweaker.text.ITextComponent", "fromString", K::Static,
     "crafttweaker.text.ITextComponent", "string"},
    {"crafttweaker.text.ITextComponent", "fromTranslation", K::Static,
     "crafttweaker.text.ITextComponent", "string"},
    {"crafttweaker.text.ITextComponent", "fromTranslation", K::Static,
     "crafttweaker.text.ITextComponent", "string,any[]"},
    {"crafttweaker.text.ITextComponent", "fromData", K::Static, "crafttweaker.text.ITextComponent",
     "crafttweaker.data.IData"},
    // crafttweaker.util.IAxisAlignedBB
    {"crafttweaker.util.IAxisAlignedBB", "create", K::Static, "crafttweaker.util.IAxisAlignedBB",
     "double,double,double,double,double,double"},
    {"crafttweaker.util.IAxisAlignedBB", "create", K::Static, "crafttweaker.util.IAxisAlignedBB",
     "crafttweaker.world.IBlockPos"},
    {"crafttweaker.util.IAxisAlignedBB", "create", K::Static, "crafttweaker.util.IAxisAlignedBB",
     "crafttweaker.world.IBlockPos,crafttweaker.world.IBlockPos"},
    {"crafttweaker.util.IAxisAlignedBB", "create", K::Static, "crafttweaker.util.IAxisAlignedBB",
     "crafttweaker.world.IVector3d,crafttweaker.world.IVector3d"},
    // crafttweaker.world.IBiomeType
    {"crafttweaker.world.IBiomeType", "biomes", K::Getter, "any[]", ""},
    {"crafttweaker.world.IBiomeType", "getBiomes", K::Method, "any[]", ""},
    // crafttweaker.world.IBlockPos
    {"crafttweaker.world.IBlockPos", "create", K::Static, "crafttweaker.world.IBlockPos",
     "int,int,int"},
    // crafttweaker.world.IFacing
    {"crafttweaker.world.IFacing", "north", K::Static, "crafttweaker.world.IFacing", ""},
    {"crafttweaker.world.IFacing", "east", K::Static, "crafttweaker.world.IFacing", ""},
    {"crafttweaker.world.IFacing", "south", K::Static, "crafttweaker.world.IFacing", ""},
    {"crafttweaker.world.IFacing", "west", K::Static, "crafttweaker.world.IFacing", ""},
    {"crafttweaker.world.IFacing", "up", K::Static, "crafttweaker.world.IFacing", ""},
    {"crafttweaker.world.IFacing", "down", K::Static, "crafttweaker.world.IFacing", ""},
    {"crafttweaker.world.IFacing", "fromString", K::Static, "crafttweaker.world.IFacing", "string"},
    {"crafttweaker.world.IFacing", "getDirectionFromEntityLiving", K::Static,
     "crafttweaker.world.IFacing",
     "crafttweaker.world.IBlockPos,crafttweaker.entity.IEntityLivingBase"},
    // crafttweaker.util.Position3f
    {"crafttweaker.util.Position3f", "create", K::Static, "crafttweaker.util.Position3f",
     "float,float,float"},
    // crafttweaker.world.IVector3d
    {"crafttweaker.world.IVector3d", "create", K::Static, "crafttweaker.world.IVector3d",
     "double,double,double"},
    // crafttweaker.world.IWorld
    {"crafttweaker.world.IWorld", "getFromID", K::Static, "crafttweaker.world.IWorld", "int"},
    {"crafttweaker.world.IWorld", "extinguishFire", K::Method, "bool",
     "crafttweaker.player.IPlayer,crafttweaker.world.IBlockPos,crafttweaker.world.IFacing"},
    {"crafttweaker.world.IWorld", "isSpawnChunk", K::Method, "bool", "int,int"},
    {"crafttweaker.world.IWorld", "getSeaLevel", K::Method, "int", ""},
    {"crafttweaker.world.IWorld", "seaLevel", K::Getter, "int", ""},
    {"crafttweaker.world.IWorld", "createLightningBolt", K::Method, "crafttweaker.entity.IEntity",
     "double,double,double,opt bool"},
    {"crafttweaker.world.IWorld", "addWeatherEffect", K::Method, "bool",
     "crafttweaker.entity.IEntity"},
    {"crafttweaker.world.IWorld", "summonLightningBolt", K::Method, "crafttweaker.entity.IEntity",
     "double,double,double,opt bool"},
    {"crafttweaker.world.IWorld", "getEntitiesWithinAABB", K::Method,
     "crafttweaker.entity.IEntity[]", "crafttweaker.util.IAxisAlignedBB"},
    {"crafttweaker.world.IWorld", "getEntitiesWithinAABBExcludingEntity", K::Method,
     "crafttweaker.entity.IEntity[]",
     "crafttweaker.util.IAxisAlignedBB,crafttweaker.entity.IEntity"},
    {"crafttweaker.world.IWorld", "findNearestEntityWithinAABB", K::Method,
     "crafttweaker.entity.IEntity", "crafttweaker.util.IAxisAlignedBB,crafttweaker.entity.IEntity"},
    {"crafttweaker.world.IWorld", "random", K::Getter, "crafttweaker.util.IRandom", ""},
    {"crafttweaker.world.IWorld", "getRandom", K::Method, "crafttweaker.util.IRandom", ""},
    {"crafttweaker.world.IWorld", "isBlockLoaded", K::Method, "bool",
     "crafttweaker.world.IBlockPos"},
    // crafttweaker.world.IWorldProvider
    {"crafttweaker.world.IWorldProvider", "getFromID", K::Static,
     "crafttweaker.world.IWorldProvider", "int"},
};

// A core type and its direct supertypes, separated by commas.
struct Supertypes {
  // Full dotted name of a core type, as api.types keys it; a row for a type the pack does not have
  // adds nothing and creates no type.
  const char* type;
  // Direct supertypes only, comma-separated with no spaces; each one is appended only when the
  // type does not name it already.
  const char* supertypes;
};

// Longer chains come from successive rows: IEntityAnimal to IEntityAgeable to IEntityCreature to
// IEntityLiving to IEntityLivingBase to IEntity to ICommandSender links seven types through six
// rows, each row naming only the next step up.
constexpr Supertypes kSupertypes[] = {
    {"crafttweaker.block.IBlock", "crafttweaker.block.IBlockPattern"},
    {"crafttweaker.block.IBlockState",
     "crafttweaker.block.IBlockProperties,crafttweaker.block.IBlockStateMatcher"},
    {"crafttweaker.entity.IEntity", "crafttweaker.command.ICommandSender"},
    {"crafttweaker.entity.IEntityAgeable", "crafttweaker.entity.IEntityCreature"},
    {"crafttweaker.entity.IEntityAnimal", "crafttweaker.entity.IEntityAgeable"},
    {"crafttweaker.entity.IEntityArrow",
     "crafttweaker.entity.IEntity,crafttweaker.entity.IProjectile"},
    {"crafttweaker.entity.IEntityCreature", "crafttweaker.entity.IEntityLiving"},
    {"crafttweaker.entity.IEntityFishHook", "crafttweaker.entity.IEntity"},
    {"crafttweaker.entity.IEntityItem", "crafttweaker.entity.IEntity"},
    {"crafttweaker.entity.IEntityLiving", "crafttweaker.entity.IEntityLivingBase"},
    {"crafttweaker.entity.IEntityLivingBase", "crafttweaker.entity.IEntity"},
    {"crafttweaker.entity.IEntityMob", "crafttweaker.entity.IEntityCreature"},
    {"crafttweaker.entity.IEntityThrowable",
     "crafttweaker.entity.IEntity,crafttweaker.entity.IProjectile"},
    {"crafttweaker.entity.IEntityXp", "crafttweaker.entity.IEntity"},
    {"crafttweaker.event.EntityLivingSpawnEvent", "crafttweaker.event.ILivingEvent"},
    {"crafttweaker.event.IBlockEvent",
     "crafttweaker.event.IEventPositionable,crafttweaker.event.IWorldEvent"},
    {"crafttweaker.event.ILivingEvent", "crafttweaker.event.IEntityEvent"},
    {"crafttweaker.event.INoteBlockEvent", "crafttweaker.event.IBlockEvent"},
    {"crafttweaker.event.IPlayerEvent", "crafttweaker.event.ILivingEvent"},
    {"crafttweaker.event.IPotionEffectEvent", "crafttweaker.event.ILivingEvent"},
    {"crafttweaker.event.PlayerInteractEvent",
     "crafttweaker.event.IPlayerEvent,crafttweaker.event.IEventPositionable"},
    {"crafttweaker.event.ProjectileImpactEvent", "crafttweaker.event.IEntityEvent"},
    {"crafttweaker.item.IItemStack", "crafttweaker.item.IIngredient"},
    {"crafttweaker.item.IMutableItemStack", "crafttweaker.item.IItemStack"},
    {"crafttweaker.item.WeightedItemStack", "crafttweaker.item.IWeightedIngredient"},
    {"crafttweaker.item.WeightedLiquidStack", "crafttweaker.item.IWeightedIngredient"},
    {"crafttweaker.liquid.ILiquidStack", "crafttweaker.item.IIngredient"},
    {"crafttweaker.oredict.IOreDictEntry", "crafttweaker.item.IIngredient"},
    {"crafttweaker.oredict.WeightedOreDictEntry", "crafttweaker.item.IWeightedIngredient"},
    {"crafttweaker.player.IPlayer",
     "crafttweaker.entity.IEntityLivingBase,crafttweaker.player.IUser"},
    {"crafttweaker.player.IUser", "crafttweaker.command.ICommandSender"},
    {"crafttweaker.server.IServer", "crafttweaker.command.ICommandSender"},
    {"crafttweaker.world.IWorld", "crafttweaker.world.IBlockAccess"},
};

// Turns a table string into its comma-separated pieces. SkipEmptyParts makes "" give an empty
// list, which is how a row with no parameters yields a method with none; pieces keep their text as
// written, so "string,opt int" gives "string" and "opt int".
QStringList split(const char* text) {
  // fromLatin1 suffices because every name in both tables is plain ASCII.
  return QString::fromLatin1(text).split(u',', Qt::SkipEmptyParts);
}

}  // namespace

// Changes api in place and only adds to types already in api.types, so it has to run after the
// dump has been read into api; it never creates a type. The first pass touches only supertypes,
// the second only members and statics, so neither depends on the other. Run it once per api: on a
// second run the members it added carry the expansion origin rather than the dump's, so their
// method rows would be appended again as duplicate overloads.
void addCraftTweakerKnowledge(check::ScriptApi& api) {
  // The table's direct supertypes beside the dump's. A type's ancestors are not listed in it:
  // the checker's types walk them (a chain of supertypes would make every type of it list all
  // those above it).
  for (const Supertypes& s : kSupertypes) {
    // Looks the type up by its full name; a core type the dump lacks gets nothing, so no supertype
    // is recorded for a type that is not in api.
    const auto it = api.types.find(QString::fromLatin1(s.type));
    // Goes on to the next table row; nothing is added to api.types here.
    if (it == api.types.end()) continue;
    // Appends after the dump's own supertypes, which keep their places at the front; the contains
    // check keeps a supertype the dump already names from appearing twice. IEntityArrow, for
    // instance, gains "crafttweaker.entity.IEntity" and "crafttweaker.entity.IProjectile" unless
    // either is already there.
    for (const QString& super : split(s.supertypes))
      if (!it->supertypes.contains(super)) it->supertypes.append(super);
  }
  // The expansion members of types the pack has, unless its dump lists the member already.
  QSet<QString> fromDump;
  // Each row is handled on its own; what ties the rows of one member together is the shared member
  // entry and its key in fromDump, which records the members this pass has begun to fill.
  for (const Expansion& e : kExpansions) {
    // Built once per row, as it serves both the type lookup and the fromDump key.
    const QString typeName = QString::fromLatin1(e.type);
    const auto type = api.types.find(typeName);
    // A skipped row records nothing in fromDump, so it has no effect on later rows.
    if (type == api.types.end()) continue;
    // The member name is also the key within statics or members, so all rows of one name reach one
    // entry and its overloads sit together.
    const QString name = QString::fromLatin1(e.member);
    // Only K::Static rows are static; the kind alone decides, whatever the name or value type.
    const bool isStatic = e.kind == K::Static;
    // Static rows go into the statics; Method, Getter and Setter rows all go into the instance
    // members.
    check::ApiMembers& members = isStatic ? type->statics : type->members;
    // Names the member across all types and both maps, e.g. "string|m|indexOf" for an instance
    // member and "|s|" in the middle for a static, so a static and an instance member of the same
    // name, or one name on two types, are told apart in fromDump.
    const QString key = typeName + QLatin1StringView(isStatic ? "|s|" : "|m|") + name;
    // constFind only looks, so a missing member is not created before the decision below.
    const auto existing = members.constFind(name);
    // The skip applies only to a member that came from the dump and that this pass has not yet
    // begun to fill. A dump member that holds nothing, no overload, getter or setter, falls
    // through and is filled from the table, and so does a member of any other origin.
    if (existing != members.constEnd() && existing->origin == check::ApiOrigin::Dump &&
        !fromDump.contains(key)) {
      // Listed by the dump with some accessor or overload: the dump settles it.
      if (!existing->methods.empty() || existing->hasGetter || existing->hasSetter) continue;
    }
    // Recording the key before filling means that the next row for the same member, such as the
    // second "indexOf" row of string, passes the test above instead of being taken for a dump
    // listing.
    fromDump.insert(key);
    // Takes the member by name from the chosen map, a new empty entry when the dump had none;
    // every later row with that name reaches this same entry.
    check::ApiMember& member = members[name];
    // Only a member that is still empty takes the expansion origin. Once the first row has given
    // it an overload or an accessor, later rows leave its origin alone, and a member of another
    // origin that already holds something keeps that origin.
    if (member.methods.empty() && !member.hasGetter && !member.hasSetter)
      member.origin = check::ApiOrigin::CraftTweakerExpansion;
    // Converted once before the switch because every kind uses it, either as a return type or as a
    // property type.
    const QString valueType = QString::fromLatin1(e.valueType);
    switch (e.kind) {
      case K::Method:
      // Static rows take the same path as Method rows; only the map chosen above differs.
      case K::Static: {
        // One new overload per row; rows are never merged, so each of IAxisAlignedBB's four
        // "create" rows becomes its own overload.
        check::ApiMethod m;
        m.returnType = valueType;
        // The declaring type is the row's own type, the one the table names, not any of its
        // supertypes.
        m.declaringType = typeName;
        // The overload carries the expansion origin itself, so it stays marked even when the
        // member it joins keeps another origin.
        m.origin = check::ApiOrigin::CraftTweakerExpansion;
        bool anyOptional = false;
        // Each piece becomes one parameter: for string's "split" row, "string,opt int" gives the
        // parameters string and int with the optional flags false and true.
        for (const QString& p : split(e.parameters)) {
          // Only the exact prefix "opt " counts; a piece without it is a required parameter.
          const bool optional = p.startsWith(u"opt ");
          // sliced(4) drops the four characters of "opt " and keeps the type name, so "opt
          // crafttweaker.item.IItemStack" becomes "crafttweaker.item.IItemStack".
          m.parameters.append(optional ? p.sliced(4) : p);
          // While being built, optional holds one flag per parameter in the same order, so both
          // lists have the same length.
          m.optional.push_back(optional);
          // Remembers whether any flag was set, so that the flags can be dropped below when none
          // is.
          anyOptional |= optional;
        }
        // With no optional parameter the flags are dropped, so an empty optional means that every
        // parameter is required: onlyDamageBetween's "int,int" ends with two parameters and no
        // flags, and a parameterless row has neither.
        if (!anyOptional) m.optional.clear();
        // Appended after any overloads the member already holds; m is moved because it is not used
        // again.
        member.methods.push_back(std::move(m));
        break;
      }
      case K::Getter:
        // Once hasGetter is set the member no longer counts as empty, so a later row for it leaves
        // its origin as it is.
        member.hasGetter = true;
        // A second Getter row for the same member would overwrite this type, since only one getter
        // type is kept.
        member.getterType = valueType;
        break;
      case K::Setter:
        member.hasSetter = true;
        // Kept apart from getterType, so a property read as one type and written as another, like
        // absorptionAmount, holds both.
        member.setterType = valueType;
        break;
    }
  }
}

}  // namespace tf::pack
