// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/translated_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tarvex {
namespace {

// A child of the widget that watches it; it goes with the widget.
class Retranslator : public QObject {
 public:
  // The widget is both the parent, which deletes this object, and the source of the events it
  // filters.
  Retranslator(QWidget* widget, std::function<void()> apply)
      : QObject(widget), apply_(std::move(apply)) {
    widget->installEventFilter(this);
  }

 protected:
  // A filter runs before the widget's own handling, so the texts are already new when the widget
  // sees the event. The event is passed on, not swallowed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) apply_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> apply_;
};

// Where an entry keeps the context and source of its text.
constexpr int kContextRole = Qt::UserRole + 0x7e1;
constexpr int kSourceRole = kContextRole + 1;
// Name of the property that marks a list which already has its Retranslator.
constexpr char kEntriesKept[] = "tarvexEntriesTranslated";

QString TranslatedEntry(const QComboBox& list, int index) {
  const QByteArray context = list.itemData(index, kContextRole).toByteArray();
  const QByteArray source = list.itemData(index, kSourceRole).toByteArray();
  return QCoreApplication::translate(context.constData(), source.constData());
}

}  // namespace

// Compares the stored sources, not the visible texts, so the result does not depend on the current
// language. An empty list matches empty sources.
bool HoldsTranslatedEntries(const QComboBox& list, const char* context, const QStringList& sources) {
  if (list.count() != sources.size()) return false;
  for (int i = 0; i < list.count(); ++i) {
    if (list.itemData(i, kContextRole).toByteArray() != context ||
        list.itemData(i, kSourceRole).toByteArray() != sources[i].toUtf8())
      return false;
  }
  return true;
}

void AddTranslatedEntry(QComboBox* list, const char* context, const char* source) {
  const int index = list->count();
  // The entry goes in without text first, because TranslatedEntry reads the context and source
  // back from the entry's own data.
  list->addItem(QString());
  list->setItemData(index, QByteArray(context), kContextRole);
  list->setItemData(index, QByteArray(source), kSourceRole);
  list->setItemText(index, TranslatedEntry(*list, index));
  // One Retranslator serves the whole list: it walks the entries present at the time of the
  // change, including those added later. A second one would only repeat the work.
  if (list->property(kEntriesKept).toBool()) return;
  list->setProperty(kEntriesKept, true);
  new Retranslator(list, [list] {
    for (int i = 0; i < list->count(); ++i) {
      // Entries added by other means carry no source and keep their text.
      if (list->itemData(i, kSourceRole).isValid()) list->setItemText(i, TranslatedEntry(*list, i));
    }
  });
}

void KeepTranslated(QWidget* widget, std::function<void()> apply) {
  // Must come before the move below, which leaves `apply` unusable. What it captures has to stay
  // valid as long as the widget lives.
  apply();
  new Retranslator(widget, std::move(apply));
}

}  // namespace tarvex
