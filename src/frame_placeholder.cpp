// Keeps the library non-empty while its folder is still being filled.
namespace qel { int FrameLayerPlaceholder() { return 0; } }
