import crafttweaker.item.IItemStack;
val x as IItemStack[] = [<minecraft:stone>];
for v in x { recipes.addShaped("r", v, [[v, null], [<ore:ingotIron>, 3]]); }
furnace.addRecipe(<minecraft:stone>, <ore:ingotIron>, "four");
