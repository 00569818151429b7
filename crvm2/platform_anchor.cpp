// The shared platform library is its static libraries linked whole; this file gives it a source.
namespace crv {
int platformLibraryAnchor = 0;
}
