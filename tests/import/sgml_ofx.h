#pragma once

#include <string>

namespace kavel {

inline const std::string kSgmlHeader =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
    "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";

// An SGML statement of account 021000021/0042 around `transactions` (its first on line 15),
// `after` them what follows the list (a ledger balance), elements unclosed as the 1.x form
// allows.
inline std::string SgmlOfx(const std::string& transactions, const std::string& after = "") {
  return kSgmlHeader +
         "<OFX>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
         "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>021000021<ACCTID>0042<ACCTTYPE>CHECKING"
         "</BANKACCTFROM>\r\n<BANKTRANLIST><DTSTART>20261201<DTEND>20261231\r\n" +
         transactions + "</BANKTRANLIST>" + after +
         "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

}  // namespace kavel
