#include "gui/editor/item_editor.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/editor/edit_host.h"

namespace tarvex {

namespace {

struct PageGroup {
  const char* name;
  const char* caption;
};

// One group per page, in page order.
constexpr PageGroup kPageGroups[] = {
    {"ItemProperties", "Дополнительные свойства предмета"},
    {"WeaponTab1", "Основные параметры оружия"},
    {"WeaponTab2", "Прочие параметры оружия"},
    {"ArmorTab", "Параметры брони"},
    {"ExplosiveTab", "Параметры взрывчатых в-в"},
    {"AttachTab", "Возможность установки указанных устройств на выбранное оружие"},
    {"AmmoTab", "Параметры обойм и магазинов"},
};

}  // namespace

struct ItemEditor::Impl {
  EditHost& host;
  QGroupBox* common_prop;
  QGroupBox* groups[std::size(kPageGroups)] = {};
};

ItemEditor::ItemEditor(EditHost& host, QGroupBox* common_prop, QTabWidget* page_control)
    : impl_(new Impl{host, common_prop}) {
  common_prop->setEnabled(false);
  for (int i = 0; i < static_cast<int>(std::size(kPageGroups)); ++i) {
    QWidget* page = page_control->widget(i);
    if (page == nullptr) continue;
    auto* group = new QGroupBox(QString::fromUtf8(kPageGroups[i].caption), page);
    group->setObjectName(QString::fromUtf8(kPageGroups[i].name));
    group->setEnabled(false);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    impl_->groups[i] = group;
  }
}

ItemEditor::~ItemEditor() = default;

void ItemEditor::ShowCommon(int) {
  impl_->common_prop->setEnabled(true);
  if (impl_->groups[0]) impl_->groups[0]->setEnabled(true);
}

void ItemEditor::ShowClassOf(int) { PrepareClassGroups(QString()); }

void ItemEditor::PrepareClassGroups(const QString&) {
  for (int i = 1; i < static_cast<int>(std::size(kPageGroups)); ++i)
    if (impl_->groups[i]) impl_->groups[i]->setEnabled(false);
}

void ItemEditor::DisableItemGroups() {
  impl_->common_prop->setEnabled(false);
  if (impl_->groups[0]) impl_->groups[0]->setEnabled(false);
  PrepareClassGroups(QString());
}

void ItemEditor::SetAmmoTypeNames(const QStringList&) {}
void ItemEditor::SetAmmoTypeName(int, const QString&) {}
QString ItemEditor::Graphic1Text() const { return QStringLiteral("0"); }
QString ItemEditor::PictureText() const { return QStringLiteral("0"); }

}  // namespace tarvex
