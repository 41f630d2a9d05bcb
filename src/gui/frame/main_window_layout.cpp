// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/main_window_layout.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "core/gamedata/item_texts.h"
#include "gui/frame/form_scaling.h"
#include "gui/frame/translated_text.h"
#include "gui/widgets/limited_line_edit.h"
#include "gui/widgets/limited_memo.h"
#include "gui/widgets/long_text_delegate.h"
#include "gui/widgets/number_box.h"
#include "gui/widgets/picture_control.h"
#include "gui/widgets/up_down.h"

namespace tarvex {
namespace {

// Builds the main window's fixed form and its menus from tables. Create turns each component row
// into a named child of the surface, BuildComponents adds the tool bar and the second view's row
// editor, looks the named widgets up again and gathers the pointers in MainWindowComponents.
// BuildMainMenu stores its actions in the same structure, so a later assignment of
// BuildComponents' result to it would lose them. Translatable captions are kept as source texts
// and set by callbacks given to KeepTranslated, so the callbacks must capture only what outlives
// the build.
enum class Kind {
  kLabel,        // auto-sized when width is 0
  kPathLabel,    // fixed box, words wrapped
  kPicture,
  kSpeedButton,
  kItemGrid,
  kOtherGrid,
  kNameEdit,     // 70 typed characters
  kMemo,         // 256 typed characters
  kGroupBox,
  kPages,
  kListBox,
};

// Bits that a row combines: kOff | kPressed is 1 + 8 = 9, a button that starts disabled and
// pressed.
enum Flags : unsigned { kNone = 0, kOff = 1, kHidden = 2, kScrollBar = 4, kPressed = 8 };

// One widget of the form. `name` becomes the object name by which Named finds it, `text` is the
// source text looked up for translation, and a width of 0 in `bounds` means that only the position
// is fixed and the size follows the caption.
struct ComponentRow {
  const char* name;
  Kind kind;
  QRect bounds;
  const char* text;
  unsigned flags;
};

constexpr int kNameLength = kNameMaxChars;
constexpr int kMemoLength = kMemoMaxChars;

// Rows are created in this order, which also sets the default tab order and the stacking of
// overlapping siblings, later ones on top. The two lists have the same bounds and differ in
// kHidden, so only one of them shows at first.
const ComponentRow kComponents[] = {
    {"Items", Kind::kSpeedButton, {16, 35, 168, 22}, QT_TRANSLATE_NOOP("MainWindow", "Предметы и звуки"), kOff | kPressed},
    {"Other", Kind::kSpeedButton, {183, 35, 170, 22}, QT_TRANSLATE_NOOP("MainWindow", "Аттачи, комбинации и патроны"), kOff},
    {"Annot", Kind::kItemGrid, {16, 64, 337, 218}, "", kOff},
    {"AttachesAndOther", Kind::kOtherGrid, {16, 64, 337, 218}, "", kOff | kHidden},
    {"BigItem", Kind::kPicture, {400, 39, 100, 56}, "", kNone},
    {"SmallItem", Kind::kPicture, {430, 184, 32, 32}, "", kNone},
    {"BigItemPath", Kind::kPathLabel, {368, 107, 169, 71}, QT_TRANSLATE_NOOP("MainWindow", "Пути к файлам, содержащим картинки"), kNone},
    {"SmallItemPath", Kind::kPathLabel, {368, 216, 169, 65}, QT_TRANSLATE_NOOP("MainWindow", "Пути к файлам, содержащим картинки"), kNone},
    {"DescLabel", Kind::kLabel, {552, 35, 0, 0}, QT_TRANSLATE_NOOP("MainWindow", "Описание оружия/предмета"), kOff},
    {"DescWin", Kind::kMemo, {552, 64, 454, 89}, "", kOff | kScrollBar},
    {"MirandoDescLabel", Kind::kLabel, {552, 168, 0, 0}, QT_TRANSLATE_NOOP("MainWindow", "Описание оружия/предмета у Мирандо"), kOff},
    {"MirandoDescWin", Kind::kMemo, {552, 194, 454, 87}, "", kOff},
    {"ShNameLabel", Kind::kLabel, {8, 301, 0, 0}, QT_TRANSLATE_NOOP("MainWindow", "Короткое имя"), kNone},
    {"ShortName", Kind::kNameEdit, {104, 296, 377, 23}, "", kOff},
    {"LNameLabel", Kind::kLabel, {15, 329, 0, 0}, QT_TRANSLATE_NOOP("MainWindow", "Длинное имя"), kNone},
    {"LongName", Kind::kNameEdit, {104, 327, 902, 23}, "", kOff},
    {"SoundLabel", Kind::kLabel, {22, 329, 0, 0}, QT_TRANSLATE_NOOP("MainWindow", "Новый путь"), kHidden},
    {"MirandoNameLabel", Kind::kLabel, {493, 299, 0, 0}, QT_TRANSLATE_NOOP("MainWindow", "Имя от Мирандо"), kOff},
    {"MirandoName", Kind::kNameEdit, {615, 295, 391, 23}, "", kOff},
    {"CommonProp", Kind::kGroupBox, {5, 405, 416, 271}, QT_TRANSLATE_NOOP("MainWindow", "Общие для всех предметов в Игре параметры"), kOff},
    {"PageControl1", Kind::kPages, {425, 375, 578, 306}, "", kNone},
    {"ListBox1", Kind::kListBox, {796, 24, 33, 27}, "", kHidden},
};

// The row editor of the second view, one row per column of AttachesAndOther.
constexpr int kOtherRowTops[] = {85, 137, 187, 230};
// The parts of a row stand side by side: the field ends at 576 + 56 = 632, where the up-down
// begins and takes 17 pixels to 649; the picker runs from 664 to 664 + 342 = 1006, the right edge
// of DescWin (552 + 454).
constexpr int kOtherLabelLeft = 560, kOtherFieldLeft = 576, kOtherFieldWidth = 56;
constexpr int kOtherMinimum = -10, kOtherMaximum = 350;
constexpr int kUpDownWidth = 17, kPickerLeft = 664, kPickerWidth = 342, kRowHeight = 23;

// Captions by page index: entry 0 belongs to TabSheet1. The loops in Create count seven pages, so
// a page added here needs them changed too. The macro only marks a text for the translation tools;
// the text itself is the lookup key, so rewording it detaches its existing translation.
const char* const kTabTexts[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Свойтсва"),   QT_TRANSLATE_NOOP("MainWindow", "Оружие"),
    QT_TRANSLATE_NOOP("MainWindow", "Оружие"),     QT_TRANSLATE_NOOP("MainWindow", "Броня"),
    QT_TRANSLATE_NOOP("MainWindow", "Взрывчатка"), QT_TRANSLATE_NOOP("MainWindow", "Аттачи?"),
    QT_TRANSLATE_NOOP("MainWindow", "Патроны")};

constexpr QRect kToolBarBounds(0, 0, 1011, 24);

// The component texts are the window's own, translated in the context "MainWindow".
QString Tr(const char* source) { return QCoreApplication::translate("MainWindow", source); }

// A toggle button whose caption uses its whole width: the style's text margins would clip
// the longer caption at its design width.
class SpeedButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  // The style draws the frame and the pressed state with an empty caption; the caption is then
  // drawn over the full rectangle, beyond the style's margins.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Kept in `caption` first; left in the option, the text would be drawn twice.
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    painter.drawItemText(rect(), Qt::AlignCenter, palette(), isEnabled(), caption,
                         QPalette::ButtonText);
  }
};

// The number of widths decides the number of columns, so a grid gets a column by adding a width to
// its array.
void SetUpGrid(QTableWidget* grid, std::span<const int> widths) {
  grid->setColumnCount(static_cast<int>(widths.size()));
  for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
    // A column without a header item shows its number; an empty item leaves the heading blank
    // until a text is set.
    grid->setHorizontalHeaderItem(i, new QTableWidgetItem());
    grid->setColumnWidth(i, widths[static_cast<std::size_t>(i)]);
  }
  grid->verticalHeader()->hide();
  // The style's own minimum may be taller than the design's rows; lowering it first lets the small
  // row height set next take effect.
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setFixedHeight(kGridRowHeight);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->horizontalHeader()->setSectionsClickable(false);
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A bar that is always there keeps the visible width of the columns the same whatever the number
  // of rows.
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setWordWrap(false);
  grid->setCornerButtonEnabled(false);
}

// The lists have no horizontal scroll bar: selecting a cell wider than the visible part must
// not scroll the offset column out of sight.
class ListGrid : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  void scrollTo(const QModelIndex& index, ScrollHint hint) override {
    QTableWidget::scrollTo(index, hint);
    // Must follow the base call, which scrolls both ways to reveal the cell; the vertical part is
    // kept and the horizontal one undone.
    horizontalScrollBar()->setValue(0);
  }
};

// The switch makes the widget and sets what is special to its kind; the lines after it apply name,
// bounds and flags to all kinds alike. `w` starts as null and is used right after the switch, so a
// new Kind needs its own case. The surface is the parent and owns the result.
QWidget* Create(const ComponentRow& row, QWidget* surface) {
  // A copy of the pointer for the callbacks below, which run again long after this call; it points
  // to a literal, which lives as long as the program.
  const char* const text = row.text;
  QWidget* w = nullptr;
  switch (row.kind) {
    case Kind::kLabel:
    case Kind::kPathLabel: {
      auto* label = new QLabel(surface);
      // A path label shows its caption only until paths replace it: only the text it set
      // itself is translated again.
      KeepTranslated(label, [label, text, set = QString()]() mutable {
        // At the first run the label and `set` are both empty, so the caption goes in. Once a path
        // such as BigItemPath's stands in the label, the two differ and a change of language
        // leaves the path alone.
        if (label->text() != set) return;
        set = Tr(text);
        label->setText(set);
      });
      label->setWordWrap(row.kind == Kind::kPathLabel);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      w = label;
      break;
    }
    case Kind::kPicture:
      w = new PictureControl(surface);
      break;
    case Kind::kSpeedButton: {
      auto* button = new SpeedButton(surface);
      KeepTranslated(button, [button, text] { button->setText(Tr(text)); });
      button->setCheckable(true);
      // Only a checkable button accepts a checked state, so this has to come after setCheckable.
      button->setChecked((row.flags & kPressed) != 0);
      w = button;
      break;
    }
    case Kind::kItemGrid:
    case Kind::kOtherGrid: {
      auto* grid = new ListGrid(surface);
      // The grid does not take ownership of a delegate, so it is made the delegate's parent.
      grid->setItemDelegate(new LongTextDelegate(grid));
      if (row.kind == Kind::kItemGrid) {
        SetUpGrid(grid, kAnnotColumnWidths);
        // A font set on the widget itself no longer follows the parent's, and ScaleComponents
        // scales only such fonts.
        grid->setFont(DesignFont(kAnnotFontPixels));
      } else {
        SetUpGrid(grid, kOtherColumnWidths);
      }
      w = grid;
      break;
    }
    case Kind::kNameEdit:
      w = new LimitedLineEdit(kNameLength, surface);
      break;
    case Kind::kMemo: {
      auto* memo = new LimitedMemo(kMemoLength, surface);
      memo->setVerticalScrollBarPolicy((row.flags & kScrollBar) != 0 ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
      w = memo;
      break;
    }
    case Kind::kGroupBox: {
      auto* group = new QGroupBox(surface);
      KeepTranslated(group, [group, text] { group->setTitle(Tr(text)); });
      w = group;
      break;
    }
    case Kind::kPages: {
      auto* pages = new QTabWidget(surface);
      for (int i = 0; i < 7; ++i) {
        auto* page = new QWidget();
        page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        // The page gets the tab widget as owner here; its caption stays empty until the callback
        // below sets it.
        pages->addTab(page, QString());
      }
      KeepTranslated(pages, [pages] {
        for (int i = 0; i < 7; ++i) pages->setTabText(i, Tr(kTabTexts[i]));
      });
      w = pages;
      break;
    }
    case Kind::kListBox: {
      auto* list = new QListView(surface);
      list->setUniformItemSizes(true);  // no measuring of every row of a long list
      w = list;
      break;
    }
  }
  // Besides the lookup by Named, form scaling depends on this name: ScaleComponents and the
  // caption fitting skip widgets without one.
  w->setObjectName(QLatin1String(row.name));
  // DescLabel, at {552, 35, 0, 0}, takes the second branch: it is moved to (552, 35) and sized to
  // its caption. The property lets FitAutoSizedLabels do so again after a change of font.
  if (row.bounds.width() > 0) {
    w->setGeometry(row.bounds);
  } else {
    w->move(row.bounds.topLeft());
    w->adjustSize();
    w->setProperty(kAutoSizeProperty, true);
  }
  w->setEnabled((row.flags & kOff) == 0);
  // An explicit hide is remembered, so the widget stays hidden when the surface is shown.
  if ((row.flags & kHidden) != 0) w->hide();
  return w;
}

// Finds a widget by object name and type. T may be a base class of what Create made: a SpeedButton
// is found as a QToolButton, a ListGrid as a QTableWidget. Only direct children count, so a widget
// of the same name deeper down, on a tab page for instance, is never taken.
template <typename T>
T* Named(QWidget* root, const char* name) {
  T* found = root->findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
  // The name must stand in kComponents with a kind that fits T; only a build with assertions on
  // checks this.
  Q_ASSERT(found != nullptr);
  return found;
}

// Small drawn images for the tool bar: 0 an opened folder, 2 a diskette.
QIcon ToolBarImage(int index) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Index 0 draws the folder; any other index draws the diskette.
  if (index == 0) {
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(240, 200, 80));
    // Coordinates ending in .5 put the one-pixel outline on pixel centres, which keeps straight
    // edges sharp despite the antialiasing.
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    p.setBrush(QColor(255, 230, 130));
    QPainterPath flap;
    flap.moveTo(1.5, 13.5);
    flap.lineTo(4.5, 7.5);
    flap.lineTo(15.5, 7.5);
    flap.lineTo(13.5, 13.5);
    flap.closeSubpath();
    p.drawPath(flap);
  } else {
    p.setPen(QColor(20, 30, 80));
    p.setBrush(QColor(50, 70, 160));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
  }
  return QIcon(pixmap);
}

// The separator goes in before the button, so the bar starts with one and another stands between
// the two buttons.
QToolButton* AddToolButton(QToolBar* bar, const char* name, int image) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QLatin1String(name));
  button->setIcon(ToolBarImage(image));
  button->setAutoRaise(true);
  bar->addSeparator();
  bar->addWidget(button);
  return button;
}

}  // namespace

// Looks up twice: from the control to its label's name, then from that name to the caption in
// kComponents; "LongName" leads to LNameLabel and so to "Длинное имя". The result is the source
// text, still to be translated in the context "MainWindow"; a control not listed gives an empty
// text.
const char* CaptionBeside(std::string_view control) {
  static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
      {"ShortName", "ShNameLabel"},     {"LongName", "LNameLabel"},
      {"DescWin", "DescLabel"},         {"MirandoName", "MirandoNameLabel"},
      {"MirandoDescWin", "MirandoDescLabel"}};
  for (const auto& [box, label] : kLabels) {
    if (box != control) continue;
    for (const ComponentRow& row : kComponents)
      if (label == row.name) return row.text;
  }
  return "";
}

// A size in pixels keeps the text in proportion to the form's pixel bounds whatever the screen's
// resolution in points. Liberation Sans has the same character widths as Arial and stands in where
// Arial is not installed.
QFont DesignFont(int pixels) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  return font;
}

// The table's widgets must exist before the Named calls below can find them. `extent` grows along
// the way to the rectangle around what was placed and ends as the surface's size.
MainWindowComponents BuildComponents(QWidget* surface) {
  QRect extent;
  for (const ComponentRow& row : kComponents) {
    // Hidden widgets count as well, and auto-sized labels with the size they have just been given.
    // The first union simply takes over the first rectangle, since `extent` starts out null.
    extent |= Create(row, surface)->geometry();
  }

  MainWindowComponents c;
  c.ToolBar1 = new QToolBar(surface);
  c.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  // The bar is an ordinary child at fixed bounds, not docked in the main window, so it scrolls and
  // scales with the form.
  c.ToolBar1->setGeometry(kToolBarBounds);
  c.ToolBar1->setMovable(false);
  c.ToolBar1->setIconSize(QSize(16, 16));
  c.OpenBn = AddToolButton(c.ToolBar1, "OpenBn", 0);
  c.SaveBn = AddToolButton(c.ToolBar1, "SaveBn", 2);
  // Nothing is unsaved yet; the first counted edit enables it (EditHost::CountEdit).
  c.SaveBn->setEnabled(false);
  extent |= kToolBarBounds;

  // Object names count from 1 and the arrays from 0: Other1 is OtherField[0]. These widgets are
  // left out of `extent` because they lie well inside it; the last row ends at 230 + 23 = 253.
  for (int n = 0; n < 4; ++n) {
    const int top = kOtherRowTops[n];
    auto* label = new QLabel(QString::number(n + 1), surface);
    label->setObjectName(QStringLiteral("Other%1Label").arg(n + 1));
    label->move(kOtherLabelLeft, top + 4);
    label->adjustSize();
    label->setProperty(kAutoSizeProperty, true);
    auto* field = new NumberBox(surface);
    field->setText(QStringLiteral("0"));
    field->setObjectName(QStringLiteral("Other%1").arg(n + 1));
    field->setGeometry(kOtherFieldLeft, top, kOtherFieldWidth, kRowHeight);
    auto* updown = new UpDown(field, kOtherMinimum, kOtherMaximum, 1, surface);
    updown->setObjectName(QStringLiteral("UpDnOther%1").arg(n + 1));
    updown->setGeometry(kOtherFieldLeft + kOtherFieldWidth, top, kUpDownWidth, kRowHeight);
    auto* picker = new QComboBox(surface);
    picker->setObjectName(QStringLiteral("Element%1").arg(n + 1));
    picker->setGeometry(kPickerLeft, top, kPickerWidth, kRowHeight);
    // The row editor shares its area with DescWin and the other description controls of the first
    // view, so it must start hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{label, field, updown, picker}) w->hide();
    c.OtherLabel[static_cast<std::size_t>(n)] = label;
    c.OtherField[static_cast<std::size_t>(n)] = field;
    c.UpDnOther[static_cast<std::size_t>(n)] = updown;
    c.Element[static_cast<std::size_t>(n)] = picker;
  }
  // From here on each pointer is fetched by the name given in kComponents; renaming a row there
  // means changing its line here.
  c.Items = Named<QToolButton>(surface, "Items");
  c.Other = Named<QToolButton>(surface, "Other");
  c.Annot = Named<QTableWidget>(surface, "Annot");
  c.AttachesAndOther = Named<QTableWidget>(surface, "AttachesAndOther");
  c.BigItem = Named<QLabel>(surface, "BigItem");
  c.SmallItem = Named<QLabel>(surface, "SmallItem");
  c.BigItemPath = Named<QLabel>(surface, "BigItemPath");
  c.SmallItemPath = Named<QLabel>(surface, "SmallItemPath");
  c.DescLabel = Named<QLabel>(surface, "DescLabel");
  c.DescWin = Named<LimitedMemo>(surface, "DescWin");
  c.MirandoDescLabel = Named<QLabel>(surface, "MirandoDescLabel");
  c.MirandoDescWin = Named<LimitedMemo>(surface, "MirandoDescWin");
  c.ShNameLabel = Named<QLabel>(surface, "ShNameLabel");
  c.ShortName = Named<LimitedLineEdit>(surface, "ShortName");
  c.LNameLabel = Named<QLabel>(surface, "LNameLabel");
  c.LongName = Named<LimitedLineEdit>(surface, "LongName");
  c.SoundLabel = Named<QLabel>(surface, "SoundLabel");
  c.MirandoNameLabel = Named<QLabel>(surface, "MirandoNameLabel");
  c.MirandoName = Named<LimitedLineEdit>(surface, "MirandoName");
  c.CommonProp = Named<QGroupBox>(surface, "CommonProp");
  c.PageControl1 = Named<QTabWidget>(surface, "PageControl1");
  c.ListBox1 = Named<QListView>(surface, "ListBox1");

  // The two view buttons are one group: pressing one releases the other.
  auto* view_buttons = new QButtonGroup(surface);
  view_buttons->setObjectName(QStringLiteral("ViewButtons"));
  // A button group is exclusive by default. Items is already pressed from its kPressed flag, so
  // one view is chosen from the start.
  view_buttons->addButton(c.Items);
  view_buttons->addButton(c.Other);

  // QRect's right() and bottom() name the last pixel inside, hence the + 1. The tool bar reaches x
  // = 1010 and PageControl1 y = 375 + 306 - 1 = 680, which gives 1011 by 681 unless an auto-sized
  // label reaches further.
  surface->setFixedSize(extent.right() + 1, extent.bottom() + 1);
  return c;
}

namespace {

// One entry of a menu. `member` says which field of MainWindowComponents receives the action; in a
// separator it is null and never used, because the building loop moves on before reaching it.
struct MenuEntryRow {
  const char* name;     // nullptr: a separator
  const char* caption;
  QKeySequence shortcut;
  QAction* MainWindowComponents::*member;
};

// `entries` does not own its elements: their array lives as long as the row initialised with them,
// so a copy of a row must not outlive the table.
struct MenuRow {
  const char* name;
  const char* caption;
  std::initializer_list<MenuEntryRow> entries;
};

// Each language is named in itself, so that both names read the same in either language.
void AddLanguageMenu(MainWindowComponents& c) {
  QMenu* menu = c.MainMenu1->addMenu(QStringLiteral("Язык / Language"));
  menu->setObjectName(QStringLiteral("MI_Language"));
  auto* choices = new QActionGroup(menu);
  // Checking one language unchecks the other, and the checked one cannot be unchecked by choosing
  // it again.
  choices->setExclusive(true);
  c.MI_LangRu = menu->addAction(QStringLiteral("Русский"));
  c.MI_LangRu->setObjectName(QStringLiteral("MI_LangRu"));
  c.MI_LangEn = menu->addAction(QStringLiteral("English"));
  c.MI_LangEn->setObjectName(QStringLiteral("MI_LangEn"));
  for (QAction* choice : {c.MI_LangRu, c.MI_LangEn}) {
    choice->setCheckable(true);
    choices->addAction(choice);
  }
  // Russian is the language of the source texts, so the mark agrees with captions that have no
  // translation loaded.
  c.MI_LangRu->setChecked(true);
}

// `list` becomes the parent and deletes the action; an omitted shortcut leaves it without a key.
QAction* NewRunAction(QObject* list, const char* name, QKeySequence shortcut = {}) {
  auto* action = new QAction(list);
  action->setObjectName(QLatin1String(name));
  action->setShortcut(shortcut);
  return action;
}

}  // namespace

// Creates the menus in table order and stores each entry's action in `c`. The lines after the loop
// use those members, so the entries they name must stay in the table.
void BuildMainMenu(QMainWindow* window, MainWindowComponents& c) {
  using M = MainWindowComponents;
  const MenuRow menus[] = {
      {"MI_File", QT_TRANSLATE_NOOP("MainWindow", "&Файл"),
       {{"MI_F_Open", QT_TRANSLATE_NOOP("MainWindow", "&Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O), &M::MI_F_Open},
        {"N7", QT_TRANSLATE_NOOP("MainWindow", "&Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S), &M::N7},
        // Beside the entries of old: mod files.
        {nullptr, nullptr, {}, nullptr},
        {"MI_SaveMod", QT_TRANSLATE_NOOP("MainWindow", "Сохранить правки как мод…"), {}, &M::MI_SaveMod},
        {"MI_ApplyMod", QT_TRANSLATE_NOOP("MainWindow", "Применить мод…"), {}, &M::MI_ApplyMod},
        {nullptr, nullptr, {}, nullptr},
        {"MI_Exit", QT_TRANSLATE_NOOP("MainWindow", "Вы&ход"), QKeySequence(Qt::ALT | Qt::Key_X), &M::MI_Exit}}},
      // Beside the menus of old: the item table (the edit menu goes in before it).
      {"MI_View", QT_TRANSLATE_NOOP("MainWindow", "Вид"),
       {{"MI_ItemTable", QT_TRANSLATE_NOOP("MainWindow", "Таблица предметов"), QKeySequence(Qt::CTRL | Qt::Key_T), &M::MI_ItemTable}}},
      {"MI_Tools", QT_TRANSLATE_NOOP("MainWindow", "Инструментарий"),
       {{"MI_SLF", QT_TRANSLATE_NOOP("MainWindow", "&SLF-менеджер"), QKeySequence(Qt::Key_F5), &M::MI_SLF},
        {"MI_STI", QT_TRANSLATE_NOOP("MainWindow", "&Редактор STI"), QKeySequence(Qt::Key_F6), &M::MI_STI},
        {"MI_EDT1", QT_TRANSLATE_NOOP("MainWindow", "Редактор &EDT"), QKeySequence(Qt::Key_F7), &M::MI_EDT1},
        {nullptr, nullptr, {}, nullptr},
        {"MI_PresetAttach", QT_TRANSLATE_NOOP("MainWindow", "Установить интеграцию аттачей"), {}, &M::MI_PresetAttach},
        {nullptr, nullptr, {}, nullptr},
        {"MI_TunTools", QT_TRANSLATE_NOOP("MainWindow", "Настройка"), {}, &M::MI_TunTools}}},
      {"MI_Options", QT_TRANSLATE_NOOP("MainWindow", "&Опции"),
       {{"MI_Transperent", QT_TRANSLATE_NOOP("MainWindow", "&Прозрачный фон картинок"), {}, &M::MI_Transperent}}},
      {"MI_Help", QT_TRANSLATE_NOOP("MainWindow", "Справка"),
       {{"N3", QT_TRANSLATE_NOOP("MainWindow", "О программе"), {}, &M::N3},
        {"N4", QT_TRANSLATE_NOOP("MainWindow", "&Мануал"), QKeySequence(Qt::Key_F1), &M::N4},
        {"MI_UserGuide", QT_TRANSLATE_NOOP("MainWindow", "Руководство пользователя"), {}, &M::MI_UserGuide}}},
  };

  c.MainMenu1 = new QMenuBar(window);
  c.MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  window->setMenuBar(c.MainMenu1);
  for (const MenuRow& row : menus) {
    // Beside the menus of old, before the help: the interface language.
    if (row.name == std::string_view("MI_Help")) AddLanguageMenu(c);
    // Menus and actions are made without a text; the callbacks given to KeepTranslated supply it,
    // so one piece of code serves both the first caption and a change of language.
    QMenu* menu = c.MainMenu1->addMenu(QString());
    menu->setObjectName(QLatin1String(row.name));
    // Copied out of the row because the callback outlives `menus`, a local table; the literal it
    // points to remains.
    const char* const caption = row.caption;
    KeepTranslated(menu, [menu, caption] { menu->setTitle(Tr(caption)); });
    for (const MenuEntryRow& entry : row.entries) {
      if (entry.name == nullptr) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString());
      action->setObjectName(QLatin1String(entry.name));
      action->setShortcut(entry.shortcut);
      // Here `menu` is the object the callback is tied to; it owns the action, so the two go
      // together. The caption's pointer is captured, not `entry`, which is gone after this
      // function.
      KeepTranslated(menu, [action, text = entry.caption] { action->setText(Tr(text)); });
      c.*entry.member = action;
    }
  }
  c.MI_PresetAttach->setEnabled(false);
  c.MI_Transperent->setCheckable(true);
  c.MI_Transperent->setChecked(true);

  // A plain QObject that only owns the run actions and goes with the window.
  c.ActionList1 = new QObject(window);
  c.ActionList1->setObjectName(QStringLiteral("ActionList1"));
  // The run actions carry their menu entries' keys as well; they sit in no widget, so only the
  // menu entries' keys fire (and N4 takes F1 first).
  c.RunSLF = NewRunAction(c.ActionList1, "RunSLF", QKeySequence(Qt::Key_F5));
  c.RunSTI = NewRunAction(c.ActionList1, "RunSTI", QKeySequence(Qt::Key_F6));
  c.RunEDT = NewRunAction(c.ActionList1, "RunEDT", QKeySequence(Qt::Key_F7));
  c.RunManual = NewRunAction(c.ActionList1, "RunManual", QKeySequence(Qt::Key_F1));
  // Choosing the menu entry, by mouse or key, triggers the run action, so a handler connected to
  // RunSLF serves both ways.
  QObject::connect(c.MI_SLF, &QAction::triggered, c.RunSLF, &QAction::trigger);
  QObject::connect(c.MI_STI, &QAction::triggered, c.RunSTI, &QAction::trigger);
  QObject::connect(c.MI_EDT1, &QAction::triggered, c.RunEDT, &QAction::trigger);
}

}  // namespace tarvex
