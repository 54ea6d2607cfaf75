#pragma once

namespace qel::report {

// Qt's PDF engine (behind QPdfWriter and the printer) takes two 10 MB buffers from the heap to
// compress every page and gives them back when the page is done. With the allocator's own
// thresholds each page then grows and trims the heap again, and that costs more than drawing the
// page. Called before the first page of a paged output: from then on blocks of that size stay in
// the heap and are reused. Once per process; does nothing where the C library has no such setting.
void KeepPageBuffersInHeap();

// Hands the heap's free memory back to the system once a large document or its painted pages
// are let go (a closed preview); the thresholds above would keep much of it.
void ReturnFreedMemory();

} // namespace qel::report

