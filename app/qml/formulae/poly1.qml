// y = mx + c
FormulaPicture {
    objectName: "formula-poly1"
    image: "poly1.svg"
}
