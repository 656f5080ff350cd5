target_sources(tolva_core PRIVATE
  paste/CssSize.cpp
  paste/HtmlTag.cpp
  paste/ModelPaste.cpp
  paste/PastedHtml.cpp
  paste/PictureSources.cpp
)
