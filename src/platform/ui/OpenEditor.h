#pragma once

// The cell editor a grid has open: what it holds is handed to the model and the editor closed, as
// leaving the cell would do. Buttons reached by a shortcut (Alt+S) take no focus, so the editor
// would otherwise keep what was typed.

class QAbstractItemView;

namespace qel::ui {

// Does nothing when no editor of `view` has the focus.
void commitOpenEditor(QAbstractItemView& view);
// Closes it without handing what it holds to the model: what was typed there is given up.
void discardOpenEditor(QAbstractItemView& view);

} // namespace qel::ui
