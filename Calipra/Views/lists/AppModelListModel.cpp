/*
 * Once switchModel reports a change, the subclass connects to the new model, if there is one, and
 * refresh redraws the rows even for null.
 */
#include "Calipra/Views/lists/AppModelListModel.h"

#include "Calipra/Views/controls/ModelSwitch.h"

namespace calipra {

AppModelListModel::AppModelListModel(QObject* parent)
    : KeyedListModel(parent)
{
}

void AppModelListModel::setModel(AppModel* model)
{
    if (!switchModel(m_model, model, *this))
        return;
    if (m_model)
        connectModel(*m_model);
    Q_EMIT modelChanged();
    refresh();
}

} // namespace calipra
