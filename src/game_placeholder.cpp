// Keeps the library non-empty while its folders are still being filled.
namespace qel { int GameLayerPlaceholder() { return 0; } }
