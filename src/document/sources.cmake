target_sources(tolva_core PRIVATE
  document/Document.cpp
  document/DocumentFile.cpp
  document/PageExtras.cpp
  document/DocumentPair.cpp
  document/PairIntent.cpp
  document/Recovery.cpp
  document/PictureStore.cpp
  document/DocumentSnapshot.cpp
  document/OrphanedCopies.cpp
  document/CopyMarks.cpp
)
