// Zero-filled space linked into bench_unpack_2m only. The payload's section follows .bss,
// which takes address space but no file space, so the payload's addresses run one page
// ahead of its file offsets. This pad stretches that gap to exactly 2 MB: then addresses
// and file offsets agree modulo 2 MB, and Linux can map the page cache's large folios
// whole, which makes writing from the mapped image several times faster under Wine.
// Costs address space only; the pages are never touched.
// Built without -fdata-sections (see CMakeLists.txt): with it the array would go into a
// .data subsection, which takes file space too and changes nothing.
extern "C" {
char bench_layout_pad[0x1FF000];
}
