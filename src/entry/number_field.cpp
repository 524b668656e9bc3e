/*
 * Sets an entry's category and cheque number together, then shows the category as the entry now
 * holds it.
 */
#include "entry/number_field.h"

#include "core/record_fields.h"

namespace kavel {

void SetDepositOrWithdrawal(Console& console, AccountRecord& entry, bool deposit) {
  entry.SetCategory(deposit ? kCategoryDeposit : kCategoryWithdrawal);
  entry.SetCheckNo(deposit ? -1 : 0);
  RewriteCategoryField(console, entry.Category());
}

}  // namespace kavel
