#include "conversion/forms.h"

#include "conversion/bitformats.h"
#include "conversion/ik2.h"
#include "conversion/primitives.h"
#include "conversion/xwert.h"
#include "conversion/zk.h"

#include <utility>

namespace lumo {

TransponderForms FormsOfUid(TextView uidText)
{
    TransponderForms forms;
    auto& f = forms.byField;
    Text cleaned;
    const TextView uid = CleanInputView(uidText, cleaned);

    Ik2Forms ik2 = UidToIk2Forms(uid);
    f[FieldIk213] = std::move(ik2.ik213);
    f[FieldIk210] = std::move(ik2.ik210);
    if (auto zk = UidToZkForms(uid)) {
        f[FieldComLock] = std::move(zk->comLock);
        f[FieldZk20] = std::move(zk->zk20);
        f[FieldZk16] = std::move(zk->zk16);
    }
    f[FieldXWert] = FitToWidth(XWertText(uid), FieldWidth(FieldXWert));
    BitForms bits = RegroupBits(uid, f[FieldComLock]);
    f[FieldIk313] = std::move(bits.ik313);
    f[FieldUz] = std::move(bits.uz);
    f[FieldIs13] = std::move(bits.is13);
    f[FieldDorma] = std::move(bits.dorma);
    f[FieldActicon] = std::move(bits.acticon);
    f[FieldElv] = std::move(bits.elv);
    f[FieldUid] = FitToWidth(uid, FieldWidth(FieldUid));
    return forms;
}

} // namespace lumo
