// Registers this module's components under the names the data files use.
namespace td {
void RegisterUiComponents() {}
}  // namespace td
