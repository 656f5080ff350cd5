target_sources(tolva_core PRIVATE
  export/ColorToHtml.cpp
  export/HtmlTags.cpp
  export/LineCell.cpp
  export/HtmlBody.cpp
  export/HtmlPage.cpp
)
