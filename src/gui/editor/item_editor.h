// SPDX-License-Identifier: GPL-3.0-or-later
// The item pages: the common-properties group beside the page control and the contents of
// its seven pages. The window owns the selection and the edit guard; this class fills the
// controls from the open document and forwards the user's edits to the edit rules.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QGroupBox;
class QTabWidget;

namespace tarvex {

class EditHost;

class ItemEditor : public QObject {
  Q_OBJECT

 public:
  // Builds CommonProp's controls and the contents of the seven pages of page_control (pages
  // exist, named TabSheet1..TabSheet7, tab texts given). Every group starts disabled.
  // The caller owns the editor; the controls belong to the two widgets passed in.
  ItemEditor(EditHost& host, QGroupBox* common_prop, QTabWidget* page_control);
  ~ItemEditor() override;

  // Enables ItemProperties and CommonProp and fills them (ItemRecord, StockRecord).
  void ShowCommon(int item);
  // ShowWeapon / ShowMagazine / ShowExplosive / ShowArmour by the item's class band,
  // else PrepareClassGroups("").
  void ShowClassOf(int item);
  // kind: "Weapon", "Ammo", "Armor", "Explosive" or "".
  void PrepareClassGroups(const QString& kind);
  // A sound row: ItemProperties and CommonProp disabled, PrepareClassGroups("").
  void DisableItemGroups();
  // AmmoType and ClipType: an empty entry, then the names.
  void SetAmmoTypeNames(const QStringList& names);
  // Replaces entry k + 1 of both lists.
  void SetAmmoTypeName(int k, const QString& name);

  // The form was scaled down for a small screen and its font set: tighten the pages.
  void TightenForSmallScreen();

  QString Graphic1Text() const;
  QString PictureText() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvex
