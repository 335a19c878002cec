/*
 * Turns declared chains into working recipe buttons for the Mekanism windows. withLineNeeds adds
 * each line's boxes to its button's needs in a copy of the form. connectRecipeButtons checks that
 * every box piece names an edit or combo, then binds a click that joins the chain and appends it
 * to the program-wide MekanismScript. A misnamed button or box stops the program with qFatal.
 */
#include "generators/mekanism/recipebutton.h"

#include <algorithm>

#include "forms/values.h"
#include "ui/formwindow.h"

namespace tf {

Piece box(const char* name) {
  Piece piece(name);
  piece.isBox = true;
  return piece;
}

QString joinChain(const FormWindow& f, const Chain& chain) {
  QString line;
  for (const Piece& piece : chain) {
    const QString value = QString::fromUtf8(piece.value);
    // Fixed text such as ">, <gas:" is added as written, while box("编辑框5") holding hydrogen adds
    // hydrogen.
    line += piece.isBox ? f.text(value) : value;
  }
  return line;
}

FormDeclaration withLineNeeds(const MekanismForm& declaration) {
  FormDeclaration form = declaration.form;
  for (const RecipeButton& recipe : declaration.recipes) {
    const QString name = QString::fromUtf8(recipe.button);
    const auto button =
        std::find_if(form.controls.begin(), form.controls.end(),
                     [&name](const ControlDeclaration& c) { return c.name == name; });
    if (button == form.controls.end())
      qFatal("%s has no recipe button %s", qPrintable(form.windowName), recipe.button);
    for (const Piece& piece : recipe.chain) {
      const QString box = QString::fromUtf8(piece.value);
      // A box used twice in one line is listed in the button's needs only once.
      if (piece.isBox && !button->needed.contains(box)) button->needed.append(box);
    }
  }
  return form;
}

void connectRecipeButtons(FormWindow& f, const std::vector<RecipeButton>& recipes) {
  for (const RecipeButton& recipe : recipes) {
    for (const Piece& piece : recipe.chain) {
      if (!piece.isBox) continue;
      const ControlKind kind = f.controlDeclaration(QString::fromUtf8(piece.value)).kind;
      if (kind != ControlKind::Edit && kind != ControlKind::Combo && kind != ControlKind::ComboList)
        qFatal("%s: %s in the line of %s is no box", qPrintable(f.windowName()), piece.value,
               recipe.button);
    }
    f.onClick(QString::fromUtf8(recipe.button),
              [&f, chain = recipe.chain] { values().mekanismScript += joinChain(f, chain); });
  }
}

}  // namespace tf
