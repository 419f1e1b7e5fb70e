#!/usr/bin/env bash
# vornctl describes the line-up from the data files beside it.
set -euo pipefail
build=$1
fail() { echo "$*"; exit 1; }

listing=$("$build/vornctl" models)
offered=$(grep -c . "$build/files/CompanyPrinterList_Label.txt")
[ "$(grep -c . <<<"$listing")" -eq "$offered" ] || fail "models lists $(grep -c . <<<"$listing") of $offered models"
grep -q "^Hawthorn *TSPL *Oak " <<<"$listing" || fail "Hawthorn: $(grep Hawthorn <<<"$listing")"
grep -q "^Hornbeam .*advanced" <<<"$listing" || fail "Hornbeam has no advanced settings"

model=$("$build/vornctl" model Laurel)
grep -qx "language: CPCL" <<<"$model" || fail "Laurel: $model"
grep -qx "parameter dialog: T_frmParaSet_Rowan (Rowan, rule 3)" <<<"$model" || fail "Laurel: $model"
grep -q "^switches:.* Rowan_ParameterSetting" <<<"$model" || fail "Laurel's switches: $model"

# A name nobody lists opens the last dialog and has no switches.
model=$("$build/vornctl" model "No Such Printer")
grep -qx "parameter dialog: T_frmParaSet_Poplar (Poplar, rule 20)" <<<"$model" || fail "unlisted: $model"
grep -qx "switches:" <<<"$model" || fail "unlisted: $model"

set +e
"$build/vornctl" model 2>/dev/null
status=$?
set -e
[ "$status" -eq 2 ] || fail "model without a name exited $status"
echo "vornctl describes $offered models"
