recipes.remov(<minecraft:stone>.anyDamage() * "2", [[1]]);
val y = oreDict.ingotIron.firstItem.withTag({a: [1, 2]});
isNull(y);
