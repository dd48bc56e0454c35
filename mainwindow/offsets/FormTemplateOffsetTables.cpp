// The template tables of the two offset dialogs, in the order the read-back walks them. Each row
// names its own X and Y edits: the form's edit numbers do not follow the rows.
#include "mainwindow/offsets/FormTemplateOffset.h"

namespace offsets {

// Hands out one table by reference, built on the first call. TTemplateOffsetDialog keeps that
// reference in table_, so the object has to be static: a local one would be gone before the dialog
// used it. The last number of a template row is an index into the family rows below: KX3.5 has 0
// and belongs to KX, KXB5 has 1 and belongs to KXB, and QW5 has -1 because no set-all row covers
// it. Reordering the families means renumbering the templates.
const TemplateTable& Form12Table() {
  static const TemplateTable table = {
      "Form12",
      {
          {"QW5", "QW5,0,3,000000100011", "txtKX5X", "txtKX5Y", "BitBtn1", -1},
          {"KX3.5", "KX3.5,0,4,100011100000", "Edit1", "Edit2", "BitBtn2", 0},
          {"KX5", "KX5,0,4,100101100000", "Edit3", "Edit4", "BitBtn3", 0},
          {"KX6", "KX6,0,4,101001100000", "Edit6", "Edit5", "BitBtn4", 0},
          {"KX8", "KX8,0,4,110001100000", "Edit8", "Edit7", "BitBtn5", 0},
          {"KX10", "KX10,0,4,100110100000", "Edit10", "Edit9", "BitBtn6", 0},
          {"KX12", "KX12,0,4,101010100000", "Edit21", "Edit22", "BitBtn13", 0},
          {"KXB3.5", "KXB3.5,0,4,110010100000", "Edit11", "Edit12", "BitBtn7", 1},
          {"KXB5", "KXB5,0,4,101100100000", "Edit13", "Edit14", "BitBtn8", 1},
          {"KXB6", "KXB6,0,4,110100100000", "Edit16", "Edit15", "BitBtn9", 1},
          {"KXB8", "KXB8,0,4,111000100000", "Edit18", "Edit17", "BitBtn10", 1},
          {"KXB10", "KXB10,0,4,100111000000", "Edit20", "Edit19", "BitBtn11", 1},
          {"KXB12", "KXB12,0,4,101011000000", "Edit23", "Edit24", "BitBtn14", 1},
      },
      {
          {"KX", "GroupBox4", "Edit25", "Edit26", "BitBtn16"},
          {"KXB", "GroupBox5", "Edit27", "Edit28", "BitBtn12"},
      },
  };
  return table;
}

// The GQHLN layouts carry no ",0,7," part.
const TemplateTable& Form22Table() {
  // Here each template belongs to a family: the nine VRDK rows carry 0 and the eight GQHLN rows
  // carry 1, so no -1 appears. Widget names are meaningful only together with their table. Edit3
  // is the X edit of VRDK3.5-102 here but of KX5 in Form12, and X is not always the lower number:
  // VRDK4.2-84 has X in Edit6 and Y in Edit5. Copying a row from one table to the other therefore
  // needs new edit and button names.
  static const TemplateTable table = {
      "Form22",
      {
          {"VRDK3.5-102", "VRDK3.5-102,0,7,100101100111", "Edit3", "Edit4", "BitBtn3", 0},
          {"VRDK4.2-84", "VRDK4.2-84,0,7,101001100111", "Edit6", "Edit5", "BitBtn4", 0},
          {"VRDK5.2-72", "VRDK5.2-72,0,7,100011100111", "Edit1", "Edit2", "BitBtn2", 0},
          {"VRDK6.2-60", "VRDK6.2-60,0,7,110001100111", "Edit8", "Edit7", "BitBtn5", 0},
          {"VRDK7.62-48", "VRDK7.62-48,0,7,100110100111", "Edit10", "Edit9", "BitBtn6", 0},
          {"VRDK8.2-42", "VRDK8.2-42,0,7,101010100111", "Edit21", "Edit22", "BitBtn13", 0},
          {"VRDK10.2-36", "VRDK10.2-36,0,7,110010100111", "Edit11", "Edit12", "BitBtn1", 0},
          {"VRDK12-30", "VRDK12-30,0,7,101100100111", "Edit14", "Edit13", "BitBtn7", 0},
          {"VRDK16-18", "VRDK16-18,0,7,110100100111", "Edit16", "Edit15", "BitBtn8", 0},
          {"GQHLN3.5-108", "GQHLN3.5-108,111000100111", "Edit19", "Edit20", "BitBtn10", 1},
          {"GQHLN4.2-90", "GQHLN4.2-90,100111000111", "Edit23", "Edit24", "BitBtn11", 1},
          {"GQHLN5.2-72", "GQHLN5.2-72,101011000111", "Edit28", "Edit27", "BitBtn12", 1},
          {"GQHLN6.2-60", "GQHLN6.2-60,110011000111", "Edit30", "Edit29", "BitBtn14", 1},
          {"GQHLN8.2-42", "GQHLN8.2-42,101101000111", "Edit32", "Edit31", "BitBtn15", 1},
          {"GQHLN10.2-36", "GQHLN10.2-36,110101000111", "Edit33", "Edit34", "BitBtn17", 1},
          {"GQHLN12-30", "GQHLN12-30,111001000111", "Edit35", "Edit36", "BitBtn18", 1},
          {"GQHLN16-24", "GQHLN16-24,101110000111", "Edit38", "Edit37", "BitBtn19", 1},
      },
      {
          {"VRDK", "GroupBox4", "Edit25", "Edit26", "BitBtn16"},
          {"GQHLN", "GroupBox1", "Edit17", "Edit18", "BitBtn9"},
      },
  };
  return table;
}

}  // namespace offsets
