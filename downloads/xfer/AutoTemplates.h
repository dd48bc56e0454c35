#pragma once
// The auto-templates a printer keeps and its auto-label mode, apart from any window: the list read,
// the selected one printed or deleted, all of them deleted, and the mode read and switched. Two
// pages offer them, each in the form its printers speak:
//  - the files page of the full window (Files): the generation and the template features
//    ("FTNNo_Tmp_AutoTmp_...") decide how the list answer reads and what a print or a delete sends;
//    the mode goes by key on the key-switch path, by text otherwise;
//  - the auto-template frame of the reduced window (Frame): the auto-template features
//    ("FTNNo_AutoTemp_...") decide; on the models that confirm, a delete and a switch wait for the
//    printer's "OK", and switching on may name the selected template.
//
// Every press is one exchange: refused with the one busy message while another run holds the
// printer (nothing sent), else the port opened for it when closed and closed after it. The page
// keeps its list and its switch button behind TAutoTemplateView; the boxes are shown from here.
#include <QString>
#include <QStringList>
#include <cstdint>

enum class TAutoTemplateDialect { Files, Frame };

// The page's side: its list of names and its switch button.
class TAutoTemplateView {
 public:
  virtual ~TAutoTemplateView() = default;
  virtual int Count() const = 0;
  virtual QString Name(int row) const = 0;
  // The row selected, -1 when none is.
  virtual int SelectedRow() const = 0;
  // The names in place of what the list showed.
  virtual void ShowNames(const QStringList& names) = 0;
  // A row outside the list changes nothing.
  virtual void RemoveRow(int row) = 0;
  virtual void AddName(const QString& name) = 0;
  // The switch button's caption is the page's only record of the mode. It alternates between the
  // caption that offers switching the mode on (shown while it is off) and the one that offers
  // switching it off.
  virtual QString SwitchCaption() const = 0;
  virtual void ShowSwitchCaption(const QString& caption) = 0;
  virtual QString SwitchOnCaption() const = 0;
  virtual QString SwitchOffCaption() const = 0;
};

class TAutoTemplates {
 public:
  explicit TAutoTemplates(TAutoTemplateDialect dialect) : dialect_(dialect) {}

  // The list read into the view and the mode's caption with it (Files: always; Frame: after an
  // answer, unless the model does not report the mode). An empty answer leaves the list as it was.
  void List(TAutoTemplateView& view);
  // Frame, the end step of a download: the list read again without the drain before it, and the mode
  // after an answer; the names kept for the name check stay as they were.
  void ListAfterDownload(TAutoTemplateView& view);
  // The selected one printed or deleted; without a selection the port is closed and the box asks for
  // one. Frame: an unconfirmed delete keeps the row and says so.
  void Print(TAutoTemplateView& view);
  void Delete(TAutoTemplateView& view);
  // Every listed one, from the last row up, whatever is selected (an empty list asks nothing); on the
  // frame's confirming models each delete waits for the printer, and a refusal is not reported.
  void DeleteAll(TAutoTemplateView& view);
  // The mode switched the other way than the caption shows. A write that did not go puts the caption
  // back (and says so unless the port did not open or the value could not be sent). Frame: needs a
  // selection.
  void Switch(TAutoTemplateView& view);
  // Frame's own off button: "off" written and the printer's confirmation waited for, then a box.
  void SwitchOff();

  // Frame: a download that ended without a list read: its name (as the printer files it) joins the
  // list and the names kept.
  void AddDownloaded(TAutoTemplateView& view, const QString& name);
  // The names of the last list read as deletes and downloads since changed them (Files: only after an
  // answer that lists names one by one), index for index with the rows on the files page.
  const QStringList& KnownNames() const { return names_; }
  // Frame: the printer already holds a template of that name (upper and lower case alike).
  bool Holds(const QString& name) const;

 private:
  void ReadListFiles(TAutoTemplateView& view);
  void ReadListFrame(TAutoTemplateView& view);
  void ReadModeFiles(TAutoTemplateView& view);
  void PrintFiles(TAutoTemplateView& view, int row);
  void DeleteFiles(TAutoTemplateView& view, int row);
  void DeleteFrame(TAutoTemplateView& view, int row);
  void SwitchFiles(TAutoTemplateView& view);
  void SwitchFrame(TAutoTemplateView& view, int row);
  void ForgetName(const QString& name);

  TAutoTemplateDialect dialect_;
  QStringList names_;
  QString reply_;  // Files: the whole answer of the last list read that brought one
};

// The one name of a list answer of the models that report a single name: the 4 characters before
// the last 4 are dropped ("ABCDEFGH.PRN" -> "ABCD.PRN"); shorter answers keep at most their last 4.
QString AutoTemplateSingleName(const QString& answer);
// The names of a comma-separated list answer, empty pieces left out.
QStringList AutoTemplateNames(const QString& answer);
// Reads of `size` bytes until they begin with "OK" (exactly `size` bytes came) or limitMs is up,
// 50 ms apart.
bool PollForOk(int size, uint32_t limitMs);
