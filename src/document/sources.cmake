target_sources(tolva_core PRIVATE
  document/DocumentFile.cpp
  document/DocumentPair.cpp
)
