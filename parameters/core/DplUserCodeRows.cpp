// The user control codes' rows: each code's names, feature and ids once, read and shown by the
// rows' pieces, checked and sent by the rule of the generation.
#include "parameters/core/DplUserCodeRows.h"

#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "parameters/core/ParamMessages.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

// The entry names no write path: WriteDplUserCodes applies KeyOnGeneration1 itself, the same rule
// the read uses here, so a change to one side needs the same change on the other.
TParamRow CodeRow(const char* caption, const char* input, const char* text, uint16_t key) {
  // A text reply is shown as the printer gives it; a key reply as its decimal byte.
  return {.label = caption,
          .control = input,
          .widget = TRowWidget::Edit,
          .text = text,
          .key = key,
          .width = 1,
          .codec = TItemCodec::Text,
          .untrimmed = true,
          .read = KeyOnGeneration1};
}

// Reading, emptying, checking and writing all pass through this test, so a code the model lacks is
// left alone by each of them.
bool CodeOffered(const TParamSnapshot& x, const TDplUserCode& code) {
  return x.Ftn(QString::fromLatin1(code.feature));
}

// The length test comes first because an empty text would pass the loop. "7" and "1B" are
// accepted, "01B" is too long.
bool IsHexByte(const QString& text) {
  if (text.isEmpty() || text.size() > 2) return false;
  for (QChar ch : text)
    if (!TKotugiVar::IsHexKey(ch)) return false;
  return true;
}

// Digits only (no sign, no blank), at most 255.
bool DecimalByte(const QString& text, int& value) {
  // An empty text gets past the loop, but toInt then leaves ok false; a number too large for int
  // fails the same way. Leading zeros are allowed, so "013" gives 13. The value is assigned even
  // when the result is false, so callers use it only on true.
  bool ok = false;
  for (QChar ch : text)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
  value = text.toInt(&ok);
  return ok && value >= 0 && value <= 255;
}

// The limits are worded in the notation the input takes: 0 to 255 on generation 1, 00 to FF
// otherwise.
QString RangeMessage(const QString& caption, int generation) {
  const bool decimal = generation == 1;
  return FormatLangText(LangText(QStringLiteral("Lang_Word_NumRange2")),
                        {caption, decimal ? QStringLiteral("0") : QStringLiteral("00"),
                         decimal ? QStringLiteral("255") : QStringLiteral("FF")});
}

}  // namespace

const std::array<TDplUserCode, 4>& DplUserCodes() {
  // Built once and kept for the whole run, so pointers into it, such as those FindDplUserCode
  // returns, stay valid and are not the caller's to free.
  static const std::array<TDplUserCode, 4> codes = {{
      {"DynamicPara_UserCodeSoh", "FTNNo_DplUserCodeSoh_GetAndSetStyle__01_RIsY_WIsY", "Lang_All_00210353_11",
       CodeRow("DynamicPara_UserCodeSoh_Caption", "DynamicPara_UserCodeSoh_Input", kCmd_soh_code,
               kKeyId_soh_code)},
      {"DynamicPara_UserCodeStx", "FTNNo_DplUserCodeStx_GetAndSetStyle__01_RIsY_WIsY", "Lang_All_00210353_12",
       CodeRow("DynamicPara_UserCodeStx_Caption", "DynamicPara_UserCodeStx_Input", kCmd_stx_code,
               kKeyId_stx_code)},
      {"DynamicPara_UserCodeCr", "FTNNo_DplUserCodeCr_GetAndSetStyle__01_RIsY_WIsY", "Lang_All_00210353_13",
       CodeRow("DynamicPara_UserCodeCr_Caption", "DynamicPara_UserCodeCr_Input", kCmd_cr_code,
               kKeyId_cr_code)},
      {"DynamicPara_UserCodeCntby", "FTNNo_DplUserCodeCntby_GetAndSetStyle__01_RIsY_WIsY",
       "Lang_All_00210353_14",
       CodeRow("DynamicPara_UserCodeCntby_Caption", "DynamicPara_UserCodeCntby_Input", kCmd_cntby_code,
               kKeyId_cntby_code)},
  }};
  return codes;
}

const TDplUserCode* FindDplUserCode(const QString& name) {
  for (const TDplUserCode& code : DplUserCodes())
    if (name == QLatin1String(code.name)) return &code;
  return nullptr;
}

QString DplUserCodeText(const QString& input) {
  return input.trimmed().toUpper();
}

// The generation decides how the same text is judged: "200" passes only as decimal, "1B" only as
// hexadecimal, and "13" passes both ways but stands for 13 or for 19.
bool DplUserCodeValid(const QString& text, int generation) {
  int value = 0;
  return generation == 1 ? DecimalByte(text, value) : IsHexByte(text);
}

bool ReadDplUserCodes(TItemReader& r, const QList<TDplUserCodeRow>& rows, QString& failedCaption) {
  // Cleared first, so that after a successful read no caption from an earlier failure remains.
  failedCaption.clear();
  const TParamSnapshot& x = r.Ctx();
  for (int i = 0; i < rows.size(); ++i) {
    const TDplUserCodeRow& row = rows[i];
    if (!row.code || !CodeOffered(x, *row.code)) continue;
    r.Count();
    const TItemPath path = KeyOnGeneration1(x);
    const TItemReply reply = FetchRow(r, row.code->row, path);
    if (!reply.ok) {
      failedCaption = row.caption;
      // Neither this code nor those after it were read now: none keeps an earlier read's value.
      for (int j = i; j < rows.size(); ++j)
        if (rows[j].code && CodeOffered(x, *rows[j].code)) ClearRow(r, rows[j].code->row);
      return false;
    }
    ShowRow(r, row.code->row, path, reply);
  }
  // Only the list is looked at here: rows that were all skipped as not offered still give true.
  return !rows.isEmpty();
}

// The text is taken through DplUserCodeText, as in the write, so both judge the same form. The
// message is left untouched when all rows pass.
bool CheckDplUserCodes(TParamSurface& s, const TParamSnapshot& x, const QList<TDplUserCodeRow>& rows,
                       QString& message) {
  for (const TDplUserCodeRow& row : rows) {
    if (!row.code || !CodeOffered(x, *row.code)) continue;
    const QString text = DplUserCodeText(RowControlText(s, row.code->row));
    if (text.isEmpty() || DplUserCodeValid(text, x.generation)) continue;
    message = RangeMessage(row.caption, x.generation);
    return false;
  }
  return true;
}

void WriteDplUserCodes(TItemWriter& w, const QList<TDplUserCodeRow>& rows) {
  const TParamSnapshot& x = w.Ctx();
  for (const TDplUserCodeRow& row : rows) {
    if (!row.code || !CodeOffered(x, *row.code)) continue;
    const TParamRow& item = row.code->row;
    const QString text = DplUserCodeText(RowControlText(w.Surface(), item));
    if (text.isEmpty()) {
      // An empty input that is not shown is passed over without a word.
      if (RowShown(w.Surface(), item)) w.Empty(row.caption);
      continue;
    }
    bool sent = false;
    if (KeyOnGeneration1(x) == TItemPath::Key) {
      int value = 0;
      // The parse supplies the number for the key frame as well as the range test; a bad text
      // costs only its own row. The text branch below has no such test and relies on
      // CheckDplUserCodes for the digits.
      if (!DecimalByte(text, value)) {
        w.Failed(RangeMessage(row.caption, x.generation) + QStringLiteral("\r\n"));
        continue;
      }
      uint8_t ok = 0;
      // Success needs both the zero result and the ok flag set to 1. The cast loses nothing, since
      // DecimalByte has bounded the value to 0 to 255.
      sent =
          SetKeyByte(kKeyTypeByte, ok, false, x.access, RowKey(item, x), static_cast<uint8_t>(value)) == 0 &&
          ok == 1;
    } else {
      sent = SetValLower(RowText(item, x), text) == kCmdWritten;
    }
    // A failed code does not end the loop, so the codes after it are still sent.
    if (!sent) w.Failed(ParamFailureLine(row.caption, QStringLiteral("_Err_WriteData")));
  }
}
