target_sources(tolva_core PRIVATE
  editor/rtf/RtfCodePages.cpp
  editor/rtf/RtfDocumentBuilder.cpp
  editor/rtf/RtfFile.cpp
  editor/rtf/RtfFormatCache.cpp
  editor/rtf/RtfKeywords.cpp
  editor/rtf/RtfReader.cpp
  editor/rtf/RtfReaderWords.cpp
  editor/rtf/RtfTables.cpp
  editor/rtf/RtfTokenizer.cpp
  editor/rtf/RtfWriter.cpp
)
