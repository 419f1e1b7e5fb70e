// A commands plug-in without the model-name mapping: it only knows aliases of
// printer names (every name becomes "alias").

extern "C" bool Cmds_TransformPrtName(char16_t*, char16_t* output) {
  const char16_t alias[] = u"alias";
  for (int i = 0; i < 6; ++i) {
    output[i] = alias[i];
  }
  return true;
}
